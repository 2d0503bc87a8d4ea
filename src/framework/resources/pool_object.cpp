/*
 * Describes only SetActive to the schema; the parking state stays out.
 */
#include "framework/resources/pool_object.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(PoolObject);

void PoolObject::Describe(Schema& schema) { MIRVO_FIELDS(SetActive); }

}  // namespace mirvo

#include "board/pieces/candy_pool.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(CandyTransform);
MIRVO_COMPONENT(CandyPool);
MIRVO_COMPONENT(CandyParPool);

void CandyTransform::Describe(Schema& schema) {
  MIRVO_FIELDS(candySprite, candySkillSprite, candyShadowSprite, fxParent, tipFX);
}

void CandyPool::OnCreate() { candy_ = object->Get<Candy>(); }

void CandyPool::OnFetch() { candy_->Reset(); }

// The item keeps its cell, key and state, which the callers of its removal still read.
void CandyPool::OnRecycle() { candy_->Retire(); }

}  // namespace mirvo

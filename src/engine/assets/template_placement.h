// The attributes of a template's element that say where its object is. Internal to the engine.
#pragma once

#include "engine/assets/xml.h"

namespace mirvo::detail {

bool IsPlacementAttribute(std::string_view name);
Placement ReadPlacement(const XmlElement& element);

}  // namespace mirvo::detail

// The first step of loading a template: includes, parameters, slots, conditions and styles are worked out, which leaves
// one element for each object. Internal to the engine.
#pragma once

#include "engine/assets/xml.h"

namespace mirvo::detail {

XmlElement ExpandTemplate(std::string_view path);

}  // namespace mirvo::detail

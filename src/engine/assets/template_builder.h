// The second step of loading a template: objects and components are made from the expanded elements, their fields set,
// their links and actions bound. Internal to the engine.
#pragma once

#include "engine/assets/template.h"
#include "engine/assets/xml.h"

namespace mirvo::detail {

/// Answers a dormant object.
Ref<Object> BuildPrototype(const XmlElement& root, const Template::TextLookup& lookUpText);

}  // namespace mirvo::detail

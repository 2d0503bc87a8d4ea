/*
 * Switches a two-state button, its looks and its group; taps enter through `Fire`, and `Switch`
 * makes each change of state.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(Toggle);
MIRVO_COMPONENT(ToggleGroup);

void Toggle::Describe(Schema& schema) {
  Button::Describe(schema);
  MIRVO_FIELDS(onLook, offLook, change, isOn_);
}

std::optional<std::string> Toggle::ControlHandler() const {
  return interactable && change ? change.handler : Button::ControlHandler();
}

void Toggle::Fire() {
  // In a group this asks for on even when already on, which `Switch` ignores; `Button::Fire` still
  // follows.
  Switch(!isOn_ || object->GetInParents<ToggleGroup>(), /*report=*/true);
  Button::Fire();
}

void Toggle::Switch(bool on, bool report) {
  // The state is set before the others are switched, and they report off before this one reports
  // on.
  if (std::exchange(isOn_, on) == on) return;
  ShowLook();
  if (const Ref<ToggleGroup> group = object->GetInParents<ToggleGroup>(); group && on) {
    for (const Ref<Toggle>& other : group->object->GetAllInChildren<Toggle>()) {
      // Leaves out toggles that belong to a group nested in this one.
      if (other != this && other->object->GetInParents<ToggleGroup>() == group) other->Switch(false, report);
    }
  }
  if (!report) return;
  change(on ? "true" : "false");
  changed(on);
}

void Toggle::ShowLook() {
  if (onLook) onLook->SetActive(isOn_);
  if (offLook) offLook->SetActive(!isOn_);
}

}  // namespace mirvo

/*
 * Shrinks its object during a press and runs its handlers on a click. `OnPointerDown` stores the
 * resting scale, and `Relax` restores it on release or exit, whichever comes first.
 */
#include "engine/ui/button.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(Button);

void Button::Describe(Schema& schema) {
  PointerTarget::Describe(schema);
  MIRVO_FIELDS(click, interactable, pressedScale);
}

std::optional<std::string> Button::ControlHandler() const {
  return interactable ? std::optional(click.handler) : std::nullopt;
}

void Button::Fire() {
  click();
  clicked();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  restScale_ = object->scale;
  object->scale *= pressedScale;
}

void Button::OnPointerUp(const PointerEvent&) { Relax(); }
void Button::OnPointerExit(const PointerEvent&) { Relax(); }

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) Fire();
}

void Button::Relax() {
  // A scale that the game has set during the press stands.
  if (restScale_ && object->scale == *restScale_ * pressedScale) object->scale = *restScale_;
  // Emptied so that a release after an exit finds nothing left to restore.
  restScale_.reset();
}

}  // namespace mirvo

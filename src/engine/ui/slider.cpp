/*
 * Keeps a value within its limits and shows it as a share of the track. `SetValue` does both
 * silently; a press or drag goes through it and then reports.
 */
#include "engine/ui/slider.h"

#include <fmt/core.h>

#include "engine/render/image.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(Slider);

void Slider::Describe(Schema& schema) {
  PointerTarget::Describe(schema);
  MIRVO_FIELDS(fill, handle, interactable, change, minValue_, maxValue_, value_);
}

void Slider::SetValue(float value) {
  // In this order, a value that is no number becomes the lower limit.
  value_ = std::max(minValue_, std::min(value, maxValue_));
  // Equal limits show as empty instead of dividing by zero.
  const float share = maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0;
  if (fill) ShowFill(share);
  if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
}

void Slider::ShowFill(float share) {
  fill->SetActive(share > 0);
  if (const Ref<Image> image = fill->Get<Image>(); image && image->mode == ImageMode::Filled) {
    image->fillAmount = share;
  } else {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = share;
  }
}

void Slider::OnDrag(const PointerEvent& event) {
  const Rect track = object->LocalRect();
  const float before = value_;
  SetValue(Lerp(minValue_, maxValue_, (LocalPoint(event).x - track.min.x) / track.Size().x));
  // Compared after limiting, so dragging on beyond an end reports nothing. With limits 0 and 10, a
  // finger 50 along a track of 200 gives 2.5.
  if (value_ == before) return;
  change(fmt::format("{}", value_));
  changed(value_);
}

}  // namespace mirvo

/*
 * Four shades, made once on waking, are refitted around the target on each late update, so the
 * hole follows a target that moves or changes size. The target is looked up afresh each time, so a
 * new one needs no further call.
 */
#include "level/guide_highlight_mask.h"

#include "engine/input/pointer_target.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GuideHighlightMask);

void GuideHighlightMask::Describe(Schema& schema) { MIRVO_FIELDS(color, targetRectTransform, arrow); }

void GuideHighlightMask::Awake() {
  for (Ref<Object>& shade : shades_) {
    shade = Object::Create("Shade", object);
    shade->SetSiblingIndex(0);
    shade->Add<Image>()->color = color;
    shade->Add<Blocker>();
  }
}

void GuideHighlightMask::LateUpdate() {
  const Ref<Object> target = targetRectTransform;
  const bool isValid = target && target->IsActiveInTree();
  for (const Ref<Object>& shade : shades_) shade->SetActive(isValid);
  if (!isValid) return;

  if (arrow) arrow->SetPosition(target->Position());
  const Rect outer = object->LocalRect();
  const Rect hole = Rect::Around(object->LocalToWorld().Inverse().Point(target->Position()), target->Size());
  // The sides take the full height and the other two only the hole's width, so no shades overlap.
  // With outer from (-100, -100) to (100, 100) and a hole from (-20, -10) to (20, 10), the left
  // one spans x -100 to -20 and the upper one y 10 to 100.
  const Rect areas[] = {{outer.min, {hole.min.x, outer.max.y}},
                        {{hole.min.x, hole.max.y}, {hole.max.x, outer.max.y}},
                        {{hole.max.x, outer.min.y}, outer.max},
                        {{hole.min.x, outer.min.y}, {hole.max.x, hole.min.y}}};
  for (std::size_t side = 0; side < shades_.size(); ++side) {
    shades_[side]->SetSize(areas[side].Size());
    shades_[side]->SetLocalPosition(areas[side].Center());
  }
}

}  // namespace mirvo

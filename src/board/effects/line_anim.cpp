/*
 * Draws a beam as a line of two points, the tail on the start item and the front on `obj`, which a
 * tween carries to the target. Init sets the ends, widths and tween, and books the hit; Update
 * then widens the line until `moveTime` is over and thins it afterwards. Both ends are checked by
 * serial, because an item may be pooled while the beam lives.
 */
#include "board/effects/line_anim.h"

#include "board/effects/effect_manage.h"
#include "board/pieces/candy.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

// World units; the changes are by frame.
constexpr float kBaseWidth = 1.2f, kWidthPerDistance = 0.01f, kWidest = 1.4f, kThinnest = 0.5f;
// By frame, not by second: the widening takes about 12 frames (0.4 / 0.035), whatever the frame
// rate.
constexpr float kStartsNarrowerBy = 0.4f, kWidening = 0.035f, kThinning = 0.025f;

}  // namespace

MIRVO_COMPONENT(LineAnim);
MIRVO_COMPONENT(MQLineAnim);

void LineAnim::Describe(Schema& schema) { MIRVO_FIELDS(line, obj); }

bool LineAnim::End::IsThere() const { return item && item->Serial() == serial; }

LineAnim::HitEffect LineAnim::Hit() const {
  return [](Ref<Object> parent) { EffectManage::Instance->PlayCaiqiuHit(parent); };
}

LineAnim::HitEffect MQLineAnim::Hit() const {
  return [](Ref<Object> parent) { EffectManage::Instance->PlayMQHit(parent); };
}

void LineAnim::Init(Ref<Candy> start, Ref<Candy> target, float time) {
  PlaySound(AudioKey::magic_blast);
  start_ = {start, start->Serial()};
  target_ = {target, target->Serial()};
  scaleTime = Time::Now();
  moveTime = time;

  const Vec2 from = start->object->Position(), to = target->object->Position();
  // A distance of 10 gives 1.3; from 20 on the cap of 1.4 holds.
  Width = std::min(kBaseWidth + Distance(from, to) * kWidthPerDistance, kWidest);
  nowWidth = Width - kStartsNarrowerBy;
  line->points = {from, from};
  line->SetWidth(Width);
  obj->SetPosition(from);
  Tween::Move(obj, to, moveTime);
  // Hit() is resolved now to a plain function pointer, so the callback doesn't depend on the beam
  // still existing.
  target->Later(moveTime, [target, hit = Hit()] {
    target->CCShake();
    hit(target->fxParent);
    PlaySound(AudioKey::magic_shake);
  });
}

void LineAnim::Update() {
  if (Time::Reached(scaleTime + moveTime)) {
    Width -= kThinning;
    line->SetWidth(Width);
    if (Width < kThinnest) return object->Destroy();
    if (target_.IsThere()) obj->SetPosition(target_.item->object->Position());
  } else {
    nowWidth += kWidening;
    line->SetWidth(std::min(nowWidth, Width));
  }
  // If the start item is gone, the tail stays at its last position.
  if (start_.IsThere()) line->points.front() = start_.item->object->Position();
  line->points.back() = obj->Position();
}

}  // namespace mirvo

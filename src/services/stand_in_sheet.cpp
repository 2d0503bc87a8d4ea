/*
 * Starts a sheet 700 units below its place and tweens it up in a quarter of a second; the back key
 * calls the subclass's `OnClickCancel`.
 */
#include "services/stand_in_sheet.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace mirvo {
namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr float kSlideFrom = -700;

}  // namespace

void StandInSheet::SlideIn(Ref<Object> sheet) {
  object->KeepAcrossScenes();
  // Read before the move, as the tween's target.
  const Vec2 rest = sheet->anchoredPosition;
  sheet->anchoredPosition = rest + Vec2{0, kSlideFrom};
  Tween::MoveAnchored(sheet, rest, kSlideSeconds).Ease(Ease::OutBack).RealTime();
}

void StandInSheet::LateUpdate() {
  if (Input::KeyPressed(Key::Back)) OnClickCancel();
}

}  // namespace mirvo

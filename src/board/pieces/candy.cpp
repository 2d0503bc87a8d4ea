/*
 * Runs an item's pooled life, its place on the grid and its removal state. Init clears the
 * previous use before it sets the new key and cell. Retire raises the serial, so a call queued by
 * Later finds another number and does nothing. Take and TakeNow mark the item through SetState and
 * then hand over to WaitRemove, which the derived class supplies.
 */
#include "board/pieces/candy.h"

#include "board/game_manage.h"
#include "engine/render/sprite_mask.h"
#include "engine/tween/tween.h"
#include "framework/events/timer.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {
namespace {

void ResetPicture(SpriteRenderer& picture) {
  picture.SetEnabled(true);
  picture.sprite = {};
  picture.color = {};
  static_cast<Placement&>(*picture.object) = {};
}

/// A pooled effect goes back to its pool, where the timer that would have recycled it no longer finds it.
void Discard(Object& effect) {
  if (const Ref<PoolObject> pooled = effect.Get<PoolObject>()) return GameObjectManager::DestroyPoolObject(pooled);
  effect.SetActive(false);
  effect.Destroy();
}

}  // namespace

void Candy::Init(std::string_view newKey, int newRow, int newCol, bool isSetCandy, int index) {
  Reset();
  SetKey(PieceInfo::Of(newKey));
  row = newRow;
  col = newCol;
  iIndex = index;
  if (isSetCandy) Board().SetCandy(row, col, this);
  InitRes(isSetCandy, iIndex);
}

void Candy::Reset() {
  // Tweens are stopped before scale, rotation and opacity are set back, or one still running could
  // overwrite them.
  Retire();
  static_cast<CandyStatus&>(*this) = {};
  object->SetScale(1);
  object->rotation = 0;
  object->opacity = 1;
  for (const Ref<SpriteRenderer>& picture : {candySprite, candySkillSprite, candyShadowSprite}) ResetPicture(*picture);
  tipFX->SetActive(false);
  // Undoes a Raise from the last use, since drawing order and mask side are not part of
  // CandyStatus.
  Lower();
}

void Candy::Retire() {
  ++serial_;
  StopAllRoutines();
  for (const Ref<Object>& part : {object, candySprite->object, candySkillSprite->object}) Tween::Kill(part);
  for (const Ref<Object>& effect : fxParent->Children()) Discard(*effect);
}

void Candy::Later(float seconds, std::function<void()> call) {
  Timer::DelayCallBack(seconds, {this, [this, serial = serial_, call = std::move(call)] {
                                   if (serial == serial_) call();
                                 }});
}

void Candy::SetKey(const PieceInfo& piece) {
  key = EnumName(piece.key);
  objKey = piece.key;
  candyType = piece.candyType;
}

void Candy::LeaveCell() {
  // During a fall or a swap the old cell may already hold another item, and emptying it then would
  // drop that item from the grid.
  if (Board().GetCandy(row, col) == this) Board().SetCandy(row, col, nullptr);
}

void Candy::SetRowAndCol(int newRow, int newCol) {
  LeaveCell();
  ChangeRowAndCol(newRow, newCol);
}

void Candy::ChangeRowAndCol(int newRow, int newCol) {
  row = newRow;
  col = newCol;
  Board().SetCandy(row, col, this);
}

void Candy::SetState(CandyState candystate, bool execute) {
  // Not even `execute` gets past this. Only Reset, which overwrites the whole status, makes the
  // item usable again.
  if (state == CandyState::RemoveEnd) return;
  if (state < candystate || state < CandyState::ShakeRemove || execute) state = candystate;
  if (candystate == CandyState::ShakeRemove) isLockShake = true;
}

bool Candy::CheckShakeRemove() const {
  using enum CandyState;
  return !IsMoving() && (state == None || state == ShakeRemove || state == SkilRemove);
}

bool Candy::IsCovered() const { return bool(Board().GetTop(row, col)); }

bool Candy::IsCanMove() const {
  // CheckShakeRemove refuses the state Remove, so without this exception an item waiting for its
  // beam would hang in the air.
  const bool awaitsBeam = state == CandyState::Remove && removeByC && !IsMoving();
  return (CheckShakeRemove() || awaitsBeam) && IsCanDrop();
}

void Candy::SetSortingOrder(int order) {
  candySprite->order = order;
  candySkillSprite->order = order + 1;
}

void Candy::Raise() {
  SetSortingOrder(kRaisedItemOrder);
  masked_->side = MaskSide::Everywhere;
}

void Candy::Lower() {
  SetSortingOrder(kItemOrder);
  masked_->side = MaskSide::Inside;
}

void Candy::Take(int byCandyType, float delay, bool affectD) {
  // The mark may be refused when the item is further along, but WaitRemove is called either way
  // and has to go by the state it finds.
  SetState(CandyState::WaitRemove);
  WaitRemove(/*delayRemove=*/true, byCandyType, delay, affectD);
}

void Candy::TakeNow(int byCandyType, bool affectD) {
  // Only a special that has already fired waits this long.
  constexpr float kMoment = 0.01f;
  SetState(CandyState::WaitRemove);
  WaitRemove(/*delayRemove=*/false, byCandyType, kMoment, affectD);
}

}  // namespace mirvo

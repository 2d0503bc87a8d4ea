// How an item moves between cells, and how its picture moves inside one.
#include <cmath>

#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/pieces/candy_obj.h"
#include "board/rules/candy_manage.h"
#include "engine/core/random.h"
#include "engine/render/collider.h"
#include "framework/audio/sounds.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

/// The dragged item passes in front of its partner.
constexpr int kDraggedOrder = kItemOrder + 1;
constexpr Vec2 kCentre{0, 0};

// A step's column becomes x and its row becomes y, so the result is in cell units and callers
// scale it down, as `Nudge` does with 0.15.
Vec2 Towards(OrientationType side) { return {Step(side).col, Step(side).row}; }

}  // namespace

// The collider stays off and the item counts as moving until `SpawnEnd`. The flight takes 0.01 s
// less than `GetOneTime()`, so it is over just before that time is up.
void CandyObj::Spawn(Vec2 NewPos, bool isSelcet) {
  collider_->SetEnabled(false);
  if (isSelcet) SetSortingOrder(kDraggedOrder);
  moveState = CandyMoveState::Move;
  Tween::Move(object, NewPos, CandyManage::GetOneTime() - 0.01f)
      .Ease(Ease::InSine)
      .OnComplete({this, &CandyObj::SpawnEnd});
}

void CandyObj::SpawnEnd() {
  SetSortingOrder(kItemOrder);
  collider_->SetEnabled(true);
  moveState = CandyMoveState::None;
  GameScene::Instance->CheckRemoveTarget4(this);
}

void CandyObj::SetBackAnimation(Ref<Candy> other, bool isSelcet) {
  if (isSelcet) SetSortingOrder(kDraggedOrder);
  // An item in motion keeps its running tweens, since a second set would fight over the same
  // position and scale.
  if (IsMoving()) return;
  moveState = CandyMoveState::Move;
  Exchange(other->object);
}

// The item goes out in 0.15 s, rests until 0.25 s and is back at 0.4 s. `Shake` then adds 0.21 s,
// and only its end clears the `Move` state set by `SetBackAnimation`.
void CandyObj::Exchange(Ref<Object> targetTrans) {
  constexpr float kWay = 0.15f;
  constexpr float kReturnAt = 0.25f;
  constexpr float kSwell = 1.3f;
  Tween::Move(object, targetTrans->Position(), kWay);
  Tween::Scale(object, kSwell, kWay / 2);
  Tween::Scale(object, 1, kWay / 2).Delay(kWay / 2);

  // The argument is evaluated during this call, not when the delay ends, so it holds the place the
  // item set out from.
  Tween::Move(object, object->Position(), kWay).Delay(kReturnAt).OnComplete({this, &CandyObj::Shake});
  Tween::Scale(object, kSwell, kWay / 2).Delay(kReturnAt);
  Tween::Scale(object, 1, kWay / 2).Delay(0.31f);
}

void CandyObj::Shake() {
  SetSortingOrder(kItemOrder);
  // The last step returns to the angle read here, so a picture that was already turned keeps its
  // turn.
  const float angle = candySprite->object->rotation;
  Tween::RotateSteps(candySprite->object, {{angle + 20, 0.07f}, {angle - 15, 0.07f}, {angle, 0.07f}})
      .OnComplete({this, &CandyObj::EndExchange});
}

void CandyObj::FallingAction(std::vector<Vec2> path) {
  // The points are counted before the path is moved away, because `MoveEnd` needs the number for
  // the strength of the bounce.
  const int points = static_cast<int>(path.size());
  FollowPath(std::move(path), 1, {this, [this, points] { MoveEnd(points); }});
}

void CandyObj::fallingActionChuanSong(std::vector<Vec2> path) {
  FollowPath(std::move(path), 1, {this, &CandyObj::Remove2End});
}

// The factor 0.9 makes this slightly quicker than a fall of as many points, and the 0 gives the
// weakest bounce on landing.
void CandyObj::fallingActionChuanSong2(std::vector<Vec2> path) {
  FollowPath(std::move(path), 0.9f, {this, [this] { MoveEnd(0); }});
}

// As in a real fall, the time grows with the root of the distance.
void CandyObj::FollowPath(std::vector<Vec2> path, float cellsPerPoint, Callback<> atEnd) {
  // When the item is already moving, the path is dropped and `atEnd` is never called.
  if (IsMoving()) return;
  moveState = CandyMoveState::Move;
  // With four points at one cell each, this is twice `DropSpeed` less 0.1 s. Short or empty paths
  // can come out negative, hence the clamp to zero below.
  const float seconds = Board().DropSpeed * std::sqrt(cellsPerPoint * static_cast<float>(path.size())) - 0.1f;
  Tween::MoveLocalAlong(object, std::move(path), std::max(seconds, 0.f))
      .Ease(Ease::InSine)
      .OnComplete(std::move(atEnd));
}

void CandyObj::MoveEnd(int iCount) {
  moveState = CandyMoveState::None;
  if (!IsObstacle(candyType)) SetSortingOrder(kItemOrder);
  PlaySound(AudioKey::candy_fall1);
  // A shake drives the picture's local position too, so a shaking item gets no bounce. The snap to
  // the cell and the target check are skipped with it.
  if (onShaking) return;

  object->SetScale(1);
  object->SetLocalPosition(GameManage::GetPositionByRowCol(row, col));
  // The bounce moves only y, so any sideways offset left by an earlier tween has to be cleared
  // here.
  candySprite->object->anchoredPosition.x = 0;
  // The bounce stops growing at five points. For three, the first hop rises 0.039 in 0.11 s and
  // the second 0.009; from five on, the first rises 0.045 in 0.13 s.
  const auto force = static_cast<float>(std::min(iCount, 5));
  Tween::MoveLocalYSteps(candySprite->object, {{force * 0.003f + 0.03f, force * 0.01f + 0.08f, Ease::OutSine},
                                               {0, force * 0.01f + 0.07f, Ease::InSine},
                                               {force * 0.002f + 0.003f, force * 0.01f + 0.03f, Ease::OutSine},
                                               {0, force * 0.004f + 0.02f, Ease::InSine}});
  GameScene::Instance->CheckRemoveTarget4(this);
}

Ref<Candy> CandyObj::MakeCopy() {
  const Ref<Candy> copy = CandyManage::CandyInstantiate(row, col, key, /*setPostion=*/true, /*isSetCandy=*/false);
  AsObj(copy).collider_->SetEnabled(false);
  return copy;
}

Ref<Candy> CandyObj::MakePortalCopy() {
  const Ref<Candy> copy = MakeCopy();
  // The copy is made from the key alone, so the overlay of a special has to be carried over by
  // hand.
  if (nowSkillType != SkillType::None) {
    copy->candySprite->SetEnabled(false);
    copy->candySkillSprite->sprite = candySkillSprite->sprite;
    copy->candyShadowSprite->sprite = {};
  }
  if (onShaking) copy->CCShake();
  return copy;
}

void CandyObj::ChangeToSkilAnim() {
  Tween::ScaleSteps(object, {{sacle1, time1}, {sacle2, time2}, {sacle3, time3}, {1.3f, 0.1f}, {1, 0.1f}});
  // With the default times the special has formed after 0.24 s, and this runs at 0.34 s, when the
  // regrowth peaks at 1.3. The colour type is read only then.
  Later(FormingTime() + 0.1f, [this] {
    if (candyType == kColorBomb) EffectManage::Instance->PlayCaiqiuGenerate(this);
  });
  EffectManage::Instance->PlayCandyCompose(this);
  Board().SetDelayTime(FormingTime() + 0.02f);
}

// The copy swells, then flies during the third phase only: by default it leaves at 0.12 s, arrives
// at 0.24 s and is destroyed at 0.26 s, after its tweens have ended.
void CandyObj::MoveTo(Ref<Object> targetTrans) {
  if (IsCovered()) return;
  const Ref<Candy> copy = HideBehindCopy();
  const Ref<Object> body = copy->object;
  Tween::ScaleSteps(body, {{sacle1, time1}, {sacle2, time2}, {sacle3, time3}});
  Tween::Move(body, targetTrans->Position(), time3).Delay(time1 + time2).OnComplete({body, [body] {
                                                                                       body->SetScale(0);
                                                                                     }});
  GameScene::DestroyCandyObject(copy, FormingTime() + 0.02f);
}

// The target is a local position, unlike in the other overload, and a cover does not hold the item
// back.
void CandyObj::MoveTo(Vec2 targetPos) {
  const Ref<Candy> copy = HideBehindCopy();
  Tween::MoveLocal(copy->object, targetPos, 0.05f);
  GameScene::DestroyCandyObject(copy, 5);
}

// The item keeps its cell until its removal, so it is a copy that slides away.
Ref<Candy> CandyObj::HideBehindCopy() {
  object->SetScale(0);
  // This flag lets `ComeOutOfHiding` tell an item hidden here from one whose scale is not its
  // concern.
  skillCompoundMove = true;
  return MakeCopy();
}

void CandyObj::ComeOutOfHiding() {
  if (std::exchange(skillCompoundMove, false)) object->SetScale(1);
}

void CandyObj::CCShake() {
  if (onShaking || IsRigid()) return;
  onShaking = true;
  // The last step of an earlier shake would start a second chain of steps.
  shakeStep_.Kill();
  ShakeStep();
}

void CandyObj::ShakeStep() {
  constexpr float kReach = 0.04f;
  Random& random = Random::Decoration();
  const Vec2 offset{random.Float(-kReach, kReach), random.Float(-kReach, kReach)};
  shakeStep_ = Tween::MoveLocal(candySprite->object, offset, 0.04f).OnComplete({this, &CandyObj::CCShakePingPong});
}

void CandyObj::CCShakePingPong() {
  PlaySound(AudioKey::skill_shake);
  // Clearing `onShaking` elsewhere takes effect here, at the end of the current step. The state is
  // also tested only here, so an item in `None` still makes one step before it is centred.
  if (onShaking && state != CandyState::None) return ShakeStep();
  onShaking = false;
  candySprite->object->SetLocalPosition(kCentre);
}

void CandyObj::ShowTip() {
  tipFX->SetActive(true);
  Tween::ScaleSteps(candySprite->object, {{1.2f, 0.2f}, {0.95f, 0.2f}, {1.1f, 0.2f}, {1, 0.2f}})
      .OnComplete({this, [this] { tipFX->SetActive(false); }});
}

void CandyObj::ShowTipMove(Ref<Candy> moveto, int layer) {
  const Side sideways = moveto->col < col ? Side::Left : Side::Right;
  const Side upright = moveto->row < row ? Side::Down : Side::Up;
  // The sideways direction counts only when both items share a row; a partner in a lower row gives
  // `Down`.
  const Vec2 offset = Towards(moveto->row == row ? sideways : upright) * 0.2f;
  candySprite->order = layer;
  Tween::MoveLocalSteps(candySprite->object, {{offset, 0.2f}, {kCentre, 0.2f}, {offset, 0.2f}, {kCentre, 0.2f}})
      .OnComplete({this, [this] { candySprite->order = kItemOrder; }});
}

void CandyObj::PlaySkillTAnim() {
  if (!IsRigid()) Tween::ScaleSteps(candySprite->object, {{1.6f, 0.15f}, {0.9f, 0.1f}, {1, 0.05f}});
}

void CandyObj::Nudge(Side side) {
  if (IsRigid() || onShaking) return;
  Tween::MoveLocalSteps(candySprite->object, {{Towards(side) * 0.15f, 0.25f}, {kCentre, 0.25f}});
}

// The picture stays displaced when the tween ends, and `SetBackAnim` has to bring it back.
void CandyObj::Push(Side side, float time, float move) {
  if (!IsRigid() && !onShaking) Tween::MoveLocal(candySprite->object, Towards(side) * move, time);
}

void CandyObj::SetBackAnim(float time) {
  if (!IsRigid()) Tween::MoveLocal(candySprite->object, kCentre, time);
}

void CandyObj::PlaySwop(int Direction) { EffectManage::Instance->PlayCandySwop(this, Direction); }

}  // namespace mirvo

// The eight goals: counting what the board reports, and flying each piece to the goal icon.
#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/layers/collect.h"
#include "board/level_manage.h"
#include "board/pieces/candy_obj.h"
#include "board/rules/candy_manage.h"
#include "engine/assets/template.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/events/timer.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

using enum GoalType;

/// A piece pops and wobbles where it was, then flies while it grows, and lands with a last change of size.
struct FlightPlan {
  std::optional<AudioKey> sound;
  Vec2 startScale{0, 0};
  // Runs alongside the wobble, step after step. The first step starts from startScale.
  std::vector<TweenStep<Vec2>> pop{{Vec2(3), 0.2f}, {Vec2(1), 0.2f}, {Vec2(1.2f), 0.1f}};
  // Degrees added to the rotation the piece set off with: a lying piece at -90 swings to -75 and
  // then to -105.
  std::vector<TweenStep<float>> wobble{{15, 0.2f}, {-15, 0.2f}, {0, 0.1f}};
  /// Pieces from lower rows take a little longer.
  float secondsPerRow = 0.02f;
  /// World units a second.
  float speed = 8;
  // Equals the total length of the pop and of the wobble in each plan, here 0.2 + 0.2 + 0.1, so
  // that the piece sets off as they end. Change them together, or the growth in flight will
  // overlap the pop, as the toast's growDelay has it do on purpose of its own setting.
  float delay = 0.5f;
  // Shapes the movement only; the growth in flight doesn't use it.
  Ease ease = Ease::OutQuad;
  float growTo = 2;
  /// By default it grows as it sets off.
  std::optional<float> growDelay;
  // Adds to the time before the piece counts, since the count changes after the last of these
  // steps.
  std::vector<TweenStep<float>> landing{{1, 0.2f}};
  const char* collectEffect = "collect_bear";
  const char* trail = nullptr;
};

// Fly looks plans up with at(), which throws for a goal that has none. SpreadHoney has no entry
// because its hook, RefreshTarget1, updates the display without a flight.
const std::map<GoalType, FlightPlan> kFlights{
    {UncoverPieces,
     {.sound = AudioKey::obj_animal_out,
      .startScale = {1, 0.1f},
      .pop = {{{2, 3}, 0.1f}, {Vec2(0.8f), 0.2f}, {Vec2(1.5f), 0.15f}, {Vec2(0.7f), 0.15f}},
      .wobble = {{15, 0.1f}, {-15, 0.2f}, {10, 0.15f}, {-10, 0.15f}},
      .speed = 10,
      .delay = 0.6f,
      .ease = Ease::InOutQuad,
      .growTo = 1,
      .landing = {{1.5f, 0.2f}, {0, 0.15f}},
      .collectEffect = "collect_glow"}},
    {FreeCaptives,
     {.sound = AudioKey::obj_cherry_out,
      .pop = {{{2.5f, 3}, 0.2f}, {Vec2(1), 0.3f}, {Vec2(1.5f), 0.2f}},
      .wobble = {{15, 0.2f}, {-15, 0.3f}, {0, 0.2f}},
      .speed = 9,
      .delay = 0.7f,
      .landing = {{1, 0.1f}},
      .collectEffect = "collect_jelly"}},
    {BringDown,
     {.pop = {{Vec2(3), 0.3f}, {Vec2(1.1f), 0.3f}, {Vec2(1.3f), 0.2f}},
      .wobble = {{30, 0.3f}, {-15, 0.3f}, {0, 0.2f}},
      .secondsPerRow = 0,
      .speed = 12,
      .delay = 0.8f,
      .growTo = 1.8f,
      .landing = {{2.3f, 0.05f}, {1, 0.1f}},
      .collectEffect = "collect_jam",
      .trail = "FXPre/UI/Collect/collect_jam_tuowei"}},
    {RemovePieces, {.sound = AudioKey::obj_animal_out, .speed = 10}},
    {PickStrawberries, {.sound = AudioKey::obj_cherry_out, .secondsPerRow = 0}},
    {FreeFish, {.sound = AudioKey::obj_fish_out}},
    {MakeToast,
     {.sound = AudioKey::obj_bread_out,
      .pop = {{Vec2(0), 0.4f}, {Vec2(2), 0.2f}, {Vec2(1), 0.2f}, {Vec2(1.2f), 0.1f}},
      .wobble = {{15, 0.4f}, {15, 0.2f}, {-15, 0.2f}, {0, 0.1f}},
      .delay = 0.9f,
      .growTo = 1.5f,
      .growDelay = 0.5f}},
};

// Rows count upwards, so this minus a piece's row is how far below the top it lies.
constexpr int kTopRow = DataManage::kMaxSide - 1;
/// Later flights draw above earlier ones, but all of them below the toast.
constexpr int kFirstFlightOrder = 100, kLastFlightOrder = 899;
constexpr float kToastAboveToaster = 0.9f;

GoalType Goal() { return static_cast<GoalType>(LevelManage::Instance->iLevelType); }

/// The first three goals are read off the board; the others count up to a number in the level file.
bool IsCounted(GoalType goal) { return goal >= BringDown; }

bool IsGoalPiece(GoalType goal, Ref<Candy> candy) {
  return Goal() == goal && candy->key == LevelManage::Instance->target.key;
}

// `holds` may return whatever works as a condition, not just a bool; a cell adds 1 at most.
int CountCells(auto holds) {
  int count = 0;
  for (const Cell cell : AllCells()) count += holds(cell) ? 1 : 0;
  return count;
}

/// A piece that has been removed stays in its cell while it pops.
int CountItems(std::string_view key) {
  return CountCells([key](Cell cell) {
    const Ref<Candy> item = Board().GetCandy(cell);
    return item && item->key == key && item->state != CandyState::RemoveEnd;
  });
}

}  // namespace

// The key must be set before RefreshTarget, which counts the pieces on the board by it when the
// goal is BringDown. For the three goals read off the board, iTargetMaxCount stays 0 and is not
// used.
void GameScene::InitTarget() {
  const LevelManage& level = *LevelManage::Instance;
  targetIcon->sprite = Sprite::Load(fmt::format("Target/target_{}", level.iLevelType));
  if (IsCounted(Goal())) {
    iTargetMaxCount = level.target.value;
    Board().sCreateTargetKey = level.target.key;
  }
  RefreshTarget(/*isInit=*/true);
}

int GameScene::LeftOnBoard() const {
  if (Goal() == UncoverPieces) return CountCells([](Cell cell) { return Board().GetCollect(cell); });
  if (Goal() == FreeCaptives) return CountItems(EnumName(GameObjKey::J));
  // What remains is SpreadHoney: with an iCandyNum of 60 and 45 cells where GetDown finds
  // something, 15 are left.
  return CandyManage::Instance->iCandyNum - CountCells([](Cell cell) { return Board().GetDown(cell); });
}

// Adds the pieces in flight back in, so the display drops on landing and not on departure. With 10
// asked for, 4 counted and 1 of those still flying, it gives 10 - 4 + 1 = 7, and 6 once that one
// lands.
int GameScene::StillWanted() const {
  return (IsCounted(Goal()) ? iTargetMaxCount - iTargetNum : LeftOnBoard()) + iTargetMoveNum;
}

// The pieces in flight stand on both sides and cancel out. With 10 of 10 counted and 2 still
// flying, 2 <= 2 holds, although the display shows 2 and StartWin waits for them.
bool GameScene::GetGameWinByChange() const { return StillWanted() <= iTargetMoveNum; }

void GameScene::RefreshTarget1(bool isInit) {
  if (Goal() == SpreadHoney) RefreshTarget(isInit);
}

// Runs at the start and after each landing. More pieces than asked for can be counted, which takes
// `wanted` below zero, so StartWin has to bear being called again.
void GameScene::RefreshTarget(bool isInit) {
  const int wanted = StillWanted();
  UpTargetNum(wanted);
  EffectManage::Instance->PlayScale(targetNum->object);
  EffectManage::Instance->PlayScale(targetIcon->object);
  if (!isInit) PlaySound(AudioKey::target_reach);
  if (wanted <= 0) {
    StartWin();
  } else if (Goal() == BringDown && CountItems(Board().sCreateTargetKey) == 0) {
    // Pieces are still wanted, but none with the goal's key is left on the board.
    Board().iCreateTarget4Num = 1;
  }
}

void GameScene::UpTargetNum(int count) {
  targetNum->SetText(count);
  if (count > 0) return;
  targetNum->object->SetActive(false);
  targetDone->SetActive(true);
}

void GameScene::RemoveTarget2(int row, int /*col*/, Ref<CollectObj> piece) {
  if (Goal() != UncoverPieces) return;
  // A lying piece flies as its upright twin, turned on its side.
  const bool lying = piece->GetPosType(/*setCollect=*/false) != 0;
  Collect({UncoverPieces, piece->Picture(), piece->object->Position(), row, lying ? -90.0f : 0.0f});
}

void GameScene::RemoveTarget3(int row, int col, Ref<Candy> item) {
  if (Goal() != FreeCaptives) return;
  // The item may be back in its pool by now.
  const Vec2 position = Board().CandyObjParent->LocalToWorld().Point(GameManage::GetPositionByRowCol(row, col));
  Collect({FreeCaptives, item->Piece().goalPicture, position, row});
}

// Takes a piece that rests, with state None, at or below the pool's row: an iDownCollectIndex of 1
// makes that row 0.
void GameScene::CheckRemoveTarget4(Ref<Candy> candy) {
  const int poolRow = LevelManage::Instance->iDownCollectIndex - 1;
  if (!IsGoalPiece(BringDown, candy) || candy->row > poolRow || candy->state != CandyState::None) return;
  const int col = candy->col;
  // Copied before Take, because the candy may hold something else by the time the timer fires. The
  // row is left at 0, which does no harm as this goal's plan has a secondsPerRow of 0.
  const Departure piece{BringDown, candy->Piece().goalPicture, candy->object->Position()};
  // Counted now, though it flies 0.7 seconds later, so that GetGameWinByChange knows of it during
  // the delay. Collect would send it off at once.
  CountPiece();
  EffectManage::Instance->PlayJamLianyi(poolRow, col);
  Tween::Scale(candy->candySprite->object, 0, 0.01f);
  candy->Take(candy->candyType, 0.5f);
  Timer::DelayCallBack(0.7f, {this, [this, poolRow, col, piece] {
                                EffectManage::Instance->PlayJamBaodian(poolRow, col);
                                Fly(piece);
                              }});
}

void GameScene::CheckRemoveTarget5(Ref<Candy> candy) {
  if (!IsGoalPiece(RemovePieces, candy)) return;
  Collect({RemovePieces, candy->Piece().goalPicture, candy->object->Position(), candy->row});
}

void GameScene::RemoveTarget6(Ref<Object> strawberry) {
  // It leaves its box whether or not the level asks for it.
  strawberry->Destroy();
  if (Goal() != PickStrawberries) return;
  Collect({PickStrawberries, PieceInfo::Of(GameObjKey::CM).goalPicture, strawberry->Position()});
}

void GameScene::CheckRemoveTarget7(Ref<Candy> candy) {
  if (Goal() == FreeFish) Collect({FreeFish, candy->Piece().goalPicture, candy->object->Position(), candy->row});
}

void GameScene::CheckRemoveTarget8(Ref<Candy> candy) {
  // Toast beyond the number asked for neither counts nor flies: at 6 of 6, a seventh is ignored.
  if (Goal() != MakeToast || iTargetNum >= iTargetMaxCount) return;
  Collect({MakeToast, candy->Piece().goalPicture, candy->object->Position() + Vec2(0, kToastAboveToaster), candy->row});
}

// Leaves StillWanted unchanged for a counted goal, as both numbers rise together: 10 - 4 + 0
// becomes 10 - 5 + 1. Each call needs one Fly to follow, whose landing takes iTargetMoveNum down
// again; without it the display would stay too high and the goal would not be reached.
void GameScene::CountPiece() {
  ++iTargetMoveNum;
  if (!IsCounted(Goal())) return;
  ++iTargetNum;
  Board().bCheckCreateTarget = true;
}

void GameScene::Collect(const Departure& piece) {
  CountPiece();
  Fly(piece);
}

// Starts several tweens at once on one timeline: pop and wobble, then the move and the growth
// after their delays, then the landing, which ends in the count. The flier is a child of
// TargetMoveParent, so moving to {0, 0} brings it to the goal icon.
void GameScene::Fly(const Departure& piece) {
  const FlightPlan& plan = kFlights.at(piece.type);
  if (plan.sound) PlaySound(*plan.sound);

  const Ref<Object> flier = Spawn("GameScene/GameObj/TargetObj", TargetMoveParent);
  flier->Get<Image>()->sprite = piece.picture;
  flier->SetPosition(piece.position);
  flier->scale = plan.startScale;
  flier->rotation = piece.rotation;
  if (plan.trail) Spawn(plan.trail, flier);

  // Measured as if the camera stood still, so that a shake never changes when a piece counts.
  const Vec2 icon = Camera::Main()->object->LocalToWorld().Inverse().Point(targetIcon->object->Position());
  // By the default plan, a piece 5 rows below the top and 4 units from the icon flies for 5 * 0.02
  // + 4 / 8 = 0.6 seconds. With the delay of 0.5 and the landing of 0.2, it counts after 1.3.
  const float seconds =
      static_cast<float>(kTopRow - piece.row) * plan.secondsPerRow + Distance(piece.position, icon) / plan.speed;
  const double order = kFirstFlightOrder + seconds * 100 + Time::Now();
  // Capped while still a double, so a large time can't overflow the int.
  flier->Get<Canvas>()->order = static_cast<int>(std::min<double>(order, kLastFlightOrder));

  const Tween pop = Tween::Sequence(), wobble = Tween::Sequence();
  // The toast starts at scale 0 and its first step goes to 0, so it stays unseen for 0.4 seconds.
  for (const auto& step : plan.pop) pop.Append(Tween::Scale(flier, step.to, step.seconds));
  for (const auto& step : plan.wobble) wobble.Append(Tween::Rotate(flier, piece.rotation + step.to, step.seconds));
  Tween::MoveAnchored(flier, {0, 0}, seconds).Delay(plan.delay).Ease(plan.ease);
  Tween::Scale(flier, plan.growTo, seconds).Delay(plan.growDelay.value_or(plan.delay));

  // A separate sequence that waits out the flight, so the landing steps don't compete with the
  // growth for the scale.
  const Tween landing = Tween::Sequence().AppendInterval(plan.delay + seconds);
  for (const auto& step : plan.landing) landing.Append(Tween::Scale(flier, step.to, step.seconds));
  // The number in flight must drop before RefreshTarget reads it; otherwise the last piece would
  // still be counted as wanted and the win would not start.
  landing.OnComplete({this, [this, flier, effect = plan.collectEffect] {
                        --iTargetMoveNum;
                        flier->Destroy();
                        RefreshTarget(/*isInit=*/false);
                        EffectManage::Instance->PlayUICollect(effect);
                      }});
}

}  // namespace mirvo

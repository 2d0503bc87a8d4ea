// The effects that run along rows and columns: striped candies, the pairs they are part of, and the honey jar.
#include <algorithm>

#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/layers/down.h"
#include "board/layers/floor.h"
#include "board/specials/skill_manage.h"
#include "board/specials/strike.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

/// A row or a column.
struct Axis {
  /// The two ways out from the middle, in the order they are swept.
  std::array<OrientationType, 2> sides;
  /// Where the outer two of three such lines lie.
  std::array<OrientationType, 2> flanks;
  SkillType stripes;
  /// Seconds that the board stays busy after the line's last item.
  float rest;
};

using enum OrientationType;
constexpr Axis kRow{{Left, Right}, {Up, Down}, SkillType::SkillH, 0.1f};
constexpr Axis kColumn{{Up, Down}, {Left, Right}, SkillType::SkillV, 0.4f};

// Seconds that a line lasts even when it reaches nothing.
constexpr float kShortestLine = 0.15f;
constexpr float kShortestJarLine = 0.2f;

/// Seconds that a single striped candy outlasts its firing.
constexpr float kStripedEnd = 0.01f;
/// Seconds of extra busy time after each half of a striped candy's pair with a wrapped one.
constexpr float kCrossPause = 0.2f;

bool StopsLines(Ref<Candy> item) { return item->GetFunction() == PieceFunction::LineStopper && !item->IsCovered(); }

/// Walks outward from `origin` on both sides. `hit(cell, delay, side)` answers whether the line has met an item there,
/// which it must leave in place for now. Answers the line's busy time.
template <class Hit>
float Sweep(const Axis& axis, Cell origin, float shortest, Hit hit) {
  float length = shortest;
  for (const OrientationType side : axis.sides) {
    for (int distance = 1;; ++distance) {
      const Cell cell = origin + Step(side) * distance;
      if (Board().OutOfBounds(cell)) break;
      const float delay = static_cast<float>(distance) * SkillManage::delayTime;
      if (!hit(cell, delay, side)) continue;
      length = std::max(length, delay);
      if (StopsLines(Board().GetCandy(cell))) break;
    }
  }
  return length + axis.rest;
}

float TakeLine(const Axis& axis, Cell origin, const Strike& strike, bool withOrigin) {
  const float busy = Sweep(axis, origin, kShortestLine, [&](Cell cell, float delay, OrientationType) {
    return strike.Take(Board().GetCandy(cell), delay);
  });
  if (withOrigin) strike.Take(Board().GetCandy(origin), 0);
  return busy;
}

/// Answers the busy time of the middle line alone.
float TakeThreeLines(const Axis& axis, Cell origin, Ref<Candy> carrier, bool withFlankOrigins) {
  const Strike strike = Strike::By(carrier, axis.stripes);
  const float busy = TakeLine(axis, origin, strike, /*withOrigin=*/false);
  for (const OrientationType flank : axis.flanks) TakeLine(axis, origin + Step(flank), strike, withFlankOrigins);
  return busy;
}

/// A striped candy with a square one.
void FireThreeLines(const Axis& axis, Ref<Candy> carrier) {
  Board().SetDelayTime(TakeThreeLines(axis, carrier->GetCell(), carrier, /*withFlankOrigins=*/true));
  Spend(carrier, 0);
  PlaySound(AudioKey::line_blast3);
  ShakeCamera();
}

void SpreadHoney(Cell cell) { DownManage::AffectD(cell.row, cell.col); }

void PlayAffectD(float time, Cell cell, Ref<Candy> candy) {
  if (IsColor(candy->candyType)) Later(time, [cell] { SpreadHoney(cell); });
}

bool PourHoney(Cell cell, float delay, OrientationType side) {
  const Ref<Candy> item = Board().GetCandy(cell);
  if (item && item->RemoveBySkill()) {
    if (!item->IsCovered()) PlayAffectD(delay, cell, item);
    const int jarType = PieceInfo::Of(GameObjKey::MFG1).candyType;
    Strike{SkillType::Skill_MFG, jarType, /*isAffectD=*/true}.Take(item, delay);
    return true;
  }
  // Honey runs under a piece that specials don't harm, except on the jar's right.
  if (!Board().GetFloor(cell)->IsNull() && !(item && side == Right)) SpreadHoney(cell);
  return false;
}

}  // namespace

float SkillManage::RemoveH(int row, int col, Ref<Candy> candy, bool removeMyself, SkillType removeBySkill) {
  return TakeLine(kRow, {row, col}, Strike::By(candy, removeBySkill), removeMyself);
}

float SkillManage::RemoveV(int row, int col, Ref<Candy> candy, bool removeMyself, SkillType removeBySkill) {
  return TakeLine(kColumn, {row, col}, Strike::By(candy, removeBySkill), removeMyself);
}

void SkillManage::UseSkillH(Ref<Candy> candy) {
  RemoveH(candy->row, candy->col, candy, /*removeMyself=*/false, SkillType::SkillH);
  Spend(candy, kStripedEnd);
  PlaySound(AudioKey::line_blast1);
  ShakeCamera();
  EffectManage::Instance->PlaySkillEff_H(candy->row, candy->col, candy->candyType);
}

void SkillManage::UseSkillV(Ref<Candy> candy) {
  const float busy = RemoveV(candy->row, candy->col, candy, /*removeMyself=*/false, SkillType::SkillV);
  Spend(candy, kStripedEnd);
  // In a chain of specials the board does not wait for each column.
  if (candy->removeBySkil == SkillType::None) Board().SetDelayTime(busy);
  PlaySound(AudioKey::line_blast1);
  ShakeCamera();
  EffectManage::Instance->PlaySkillEff_V(candy->row, candy->col, candy->candyType);
}

void SkillManage::UseSkillHV(Ref<Candy> candy) {
  RemoveH(candy->row, candy->col, candy, /*removeMyself=*/false, SkillType::SkillH);
  Board().SetDelayTime(RemoveV(candy->row, candy->col, candy, /*removeMyself=*/false, SkillType::SkillV));
  Spend(candy, 0);
  PlaySound(AudioKey::line_blast2);
  ShakeCamera();
  EffectManage::Instance->PlaySkillEff_H(candy->row, candy->col, candy->candyType);
  EffectManage::Instance->PlaySkillEff_V(candy->row, candy->col, candy->candyType);
}

void SkillManage::UseSkill3H(Ref<Candy> candy) {
  FireThreeLines(kRow, candy);
  EffectManage::Instance->PlaySkillEff_3H(candy->row, candy->col, candy->candyType);
}

void SkillManage::UseSkill3V(Ref<Candy> candy) {
  FireThreeLines(kColumn, candy);
  EffectManage::Instance->PlaySkillEff_3V(candy->row, candy->col, candy->candyType);
}

void SkillManage::Skill3HVMove(Ref<Candy> candy) {
  const Strike strike = Strike::By(candy, SkillType::Skill_3_HV);
  for (const Ref<Candy>& item : candy->GetRound(/*equalType=*/false, 1)) {
    const bool plain = IsColor(item->candyType) && item->nowSkillType == SkillType::None;
    if (plain && item != candy && !item->IsCovered()) strike.Take(item, 0);
  }
}

void SkillManage::UseSkill3HV(Ref<Candy> candy) {
  const Cell cell = candy->GetCell();
  const float rows = TakeThreeLines(kRow, cell, candy, /*withFlankOrigins=*/true);
  candy->Later(rows, [cell, candy] { UseSkill3HV2(cell.row, cell.col, candy->candyType, candy); });
  Board().SetDelayTime(rows + kCrossPause);
  PlaySound(AudioKey::line_blast3);
  ShakeCamera();
  EffectManage::Instance->PlaySkillEff_3H(cell.row, cell.col, candy->candyType);
}

void SkillManage::UseSkill3HV2(int row, int col, int candyType, Ref<Candy> candy) {
  Board().SetDelayTime(TakeThreeLines(kColumn, {row, col}, candy, /*withFlankOrigins=*/false) + kCrossPause);
  Spend(candy, 0);
  PlaySoundNow(AudioKey::line_blast3);
  ShakeCamera();
  EffectManage::Instance->PlaySkillEff_3V(row, col, candyType);
}

void SkillManage::UseSkillMFG(Ref<Candy> candy) {
  SpreadHoney(candy->GetCell());
  Board().SetDelayTime(RemoveMFGH(candy->row, candy->col));
  Board().SetDelayTime(RemoveMFGV(candy->row, candy->col));
}

float SkillManage::RemoveMFGH(int row, int col) { return Sweep(kRow, {row, col}, kShortestJarLine, PourHoney); }

float SkillManage::RemoveMFGV(int row, int col) { return Sweep(kColumn, {row, col}, kShortestJarLine, PourHoney); }

}  // namespace mirvo

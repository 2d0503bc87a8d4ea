// Finding and exchanging items. Making them is in candy_manage_spawning.cpp.
#include "board/rules/candy_manage.h"

#include "board/game_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/remove_manage.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"

namespace mirvo {
namespace {

/// The reference pixels that a drag must exceed.
constexpr float kDragThreshold = 40;

}  // namespace

Ref<Candy> CandyManage::CandyTouchChecker(Vec2 screenPosition) {
  const Ref<Collider> collider = Collider::At(Camera::ScreenToWorld(screenPosition));
  return collider ? collider->object->Get<Candy>() : nullptr;
}

Ref<Candy> CandyManage::GetChangeObj(Ref<Candy> candy, Vec2 start, Vec2 now) {
  using enum OrientationType;
  const Vec2 drag = now - start;
  // The longer axis decides, and an exact diagonal counts as vertical. A drag of (45, -60) has
  // length -60 and picks the item below, (45, 10) picks the one to the right, and (30, 35) picks
  // none, as 35 does not exceed 40.
  const bool sideways = std::abs(drag.x) > std::abs(drag.y);
  const float length = sideways ? drag.x : drag.y;
  if (length > kDragThreshold) return GetObjByOrientation(candy, sideways ? Right : Up);
  if (length < -kDragThreshold) return GetObjByOrientation(candy, sideways ? Left : Down);
  return nullptr;
}

Ref<Candy> CandyManage::GetObjByOrientation(Ref<Candy> candy, OrientationType type) {
  return GetObjByRowCol(candy->row, candy->col, type);
}

Ref<Candy> CandyManage::GetObjByRowCol(int row, int col, OrientationType type) {
  return Board().GetCandy(Cell{row, col} + Step(type));
}

std::vector<Ref<Candy>> CandyManage::GetCandyRound(Ref<Candy> candy) {
  std::vector<Ref<Candy>> neighbours{candy->GetUpCandy(false, true), candy->GetDownCandy(false, true),
                                     candy->GetLeftCandy(false, true), candy->GetRightCandy(false, true)};
  // Callers use the entries without testing them, as CheckRemoveGround does, so the empty places
  // have to go.
  std::erase(neighbours, Ref<Candy>{});
  return neighbours;
}

std::vector<Ref<Candy>> CandyManage::ListPlus(std::span<const Ref<Candy>> l1, std::span<const Ref<Candy>> l2,
                                              Ref<Candy> bonus) {
  // With `l1` {a, b}, `bonus` c and `l2` {d, e} the result is {b, a, c, d, e}: two runs counted
  // outwards from c become one line from end to end.
  std::vector<Ref<Candy>> joined(l1.rbegin(), l1.rend());
  if (bonus) joined.push_back(bonus);
  joined.insert(joined.end(), l2.begin(), l2.end());
  return joined;
}

bool CandyManage::DistanceChecker(Ref<Candy> obj1, Ref<Candy> obj2) {
  // Row and column steps are added, so a diagonal neighbour counts 2 and fails, while an item
  // compared with itself counts 0 and passes.
  return std::abs(obj1->row - obj2->row) + std::abs(obj1->col - obj2->col) <= 1;
}

float CandyManage::GetOneTime() { return kCellPitch * DataManage::fSpeed + 0.02f; }

void CandyManage::SwapCandyPosition(Ref<Candy> candy1, Ref<Candy> candy2) {
  // Kept before the first change overwrites it; otherwise the second item would be sent to its own
  // cell.
  const Cell first = candy1->GetCell();
  candy1->ChangeRowAndCol(candy2->row, candy2->col);
  candy2->ChangeRowAndCol(first.row, first.col);
  candy1->isSelect = candy2->isSelect = false;
}

bool CandyManage::CheckCanRemvoe(Ref<Candy> obj1) {
  return IsColor(obj1->candyType) && (RemoveManage::CheckLine(obj1) || RemoveManage::CheckF(obj1));
}

void CandyManage::CheckRemoveGround(int row, int col, SkillType skillType) {
  const Ref<Candy> removed = Board().GetCandy(row, col);
  // The item is read from the grid, so the call must come while it still stands there; an empty
  // cell deals no hits.
  if (!removed || removed->GetFunction() == PieceFunction::StrawberryBox) return;
  for (const Ref<Candy>& neighbour : GetCandyRound(removed)) {
    if (!neighbour->isLock) neighbour->RemoveByGround(skillType != SkillType::None, skillType);
  }
}

}  // namespace mirvo

// The wave that shoves the items around a big blast outward and back.
#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/pieces/candy_obj.h"
#include "framework/events/timer.h"

namespace mirvo {
namespace {

// One step of the wave, used for the way out and for the way back.
struct Ring {
  /// Cells from the centre.
  int index;
  // Counted from the start of the push, and again from the start of the way back.
  float delay;
  float distance;
  float outTime, backTime;
};

constexpr Ring kRings[] = {
    {3, 0.05f, 0.4f, 0.12f, 0.22f}, {4, 0.1f, 0.3f, 0.14f, 0.24f}, {5, 0.15f, 0.2f, 0.16f, 0.26f}};
/// The way back begins this long after the call.
constexpr float kReturnAfter = 0.3f;

/// `NONE` for a cell inside the ring.
OrientationType Outward(Cell offset, int index) {
  using Side = OrientationType;
  // Rows grow upward, so the first line of the table is for cells below the centre.
  constexpr Side kSides[3][3] = {{Side::LeftDown, Side::Down, Side::RightDown},
                                 {Side::Left, Side::NONE, Side::Right},
                                 {Side::LeftUp, Side::Up, Side::RightUp}};
  // With index 3, an offset of row -3 and column 1 falls in bands 0 and 1, which is Down; row 1
  // and column 2 give the middle, NONE.
  const auto band = [index](int distance) { return distance <= -index ? 0 : distance >= index ? 2 : 1; };
  return kSides[band(offset.row)][band(offset.col)];
}

/// After `delay`, acts on the loose items within `index` cells of the centre.
void ForLooseItems(Cell centre, int index, float delay, const std::function<void(CandyObj&)>& act) {
  // The items are looked up when the delay is over, so those that have moved in by then are the
  // ones affected.
  Timer::DelayCallBack(delay, {GameManage::Instance, [=] {
                                 for (const Ref<Candy>& item : Board().GetRound(centre.row, centre.col, index)) {
                                   if (item->GetIsNone() && item->RemoveBySkill()) act(AsObj(item));
                                 }
                               }});
}

}  // namespace

void EffectManage::PlayBoomAnim2(Ref<Candy> candy, float time) {
  const Cell centre = candy->GetCell();
  for (const Ring& ring : kRings) {
    PlayBoomAnim3_1(centre.row, centre.col, time + ring.delay, ring.index, ring.outTime, ring.distance);
    // For a `time` of 0 the rings ask for 0.47, 0.54 and 0.61 seconds. The latest wins, so the
    // board is still busy when `pullBack` runs at 0.3.
    Board().SetDelayTime(time + ring.delay + ring.outTime + kReturnAfter);
  }
  const auto pullBack = [centre] {
    for (const Ring& ring : kRings) {
      Instance->PlayBoomAnim3_2(centre.row, centre.col, ring.delay, ring.index, ring.backTime);
      // The last ring extends this to 0.43 seconds after the way back begins (0.15 + 0.26 + 0.02).
      Board().SetDelayTime(ring.delay + ring.backTime + 0.02f);
    }
  };
  Timer::DelayCallBack(kReturnAfter, {GameManage::Instance, pullBack});
}

void EffectManage::PlayBoomAnim3_1(int row, int col, float time, int index, float moveTime, float move) {
  ForLooseItems({row, col}, index, time, [=](CandyObj& item) {
    // The lookup yields the whole square, so Outward is what narrows the push to its edge.
    const OrientationType side = Outward(item.GetCell() - Cell{row, col}, index);
    if (side != OrientationType::NONE) item.Push(side, moveTime, move);
  });
}

// Acts on the whole square, not just its edge, so an item near the centre can be called back by
// all three rings.
void EffectManage::PlayBoomAnim3_2(int row, int col, float time, int index, float moveTime) {
  ForLooseItems({row, col}, index, time, [moveTime](CandyObj& item) { item.SetBackAnim(moveTime); });
}

}  // namespace mirvo

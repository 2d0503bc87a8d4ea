/*
 * The outline around the playable cells is put together from corners and half edges. `CornerInit`
 * tests each playable cell against the rules of `kOutline` and places a piece for each rule that
 * holds. `InitCorner` then finds the rule again from type, direction and half to get the offset,
 * so these three must lead back to the right entry. The floor has to be in the grid before any of
 * this runs.
 */
#include "board/layers/corner.h"

#include "board/game_manage.h"
#include "board/layers/floor.h"
#include "board/res_manage.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/resources/pool_object.h"

namespace mirvo {
namespace {

using Side = OrientationType;
using Facing = CornerDirectionType;
using enum CornerType;
using enum CornerABType;

/// A playable cell gets the piece when its neighbour `on` is playable too and the neighbours `off` are not.
struct OutlineRule {
  // `NONE` steps to the cell itself, which is known to be playable by then, so an outer corner
  // depends on `off` alone.
  Side on;
  std::vector<Side> off;
  CornerType type;
  Facing direction;
  CornerABType half;
  /// From the cell's centre, in pieces.
  Vec2 offset;
};

// Two playable cells side by side with nothing around them get four pieces each: the left one
// takes the outer corners `Left` and `Bot`, and the `B` halves of its top and bottom lines, while
// the right one adds the other two corners and the `A` halves. An `Interior` piece needs a
// playable diagonal neighbour beside a hole.
const OutlineRule kOutline[] = {
    {Side::NONE, {Side::Left, Side::Up, Side::LeftUp}, OutSide, Facing::Left, A, {-1, 1}},
    {Side::NONE, {Side::Right, Side::Up, Side::RightUp}, OutSide, Facing::Top, A, {1, 1}},
    {Side::NONE, {Side::Left, Side::Down, Side::LeftDown}, OutSide, Facing::Bot, A, {-1, -1}},
    {Side::NONE, {Side::Right, Side::Down, Side::RightDown}, OutSide, Facing::Right, A, {1, -1}},
    {Side::Right, {Side::Up, Side::RightUp}, Line, Facing::Top, B, {0.5f, 1}},
    {Side::Left, {Side::Up, Side::LeftUp}, Line, Facing::Top, A, {-0.5f, 1}},
    {Side::Right, {Side::Down, Side::RightDown}, Line, Facing::Bot, B, {0.5f, -1}},
    {Side::Left, {Side::Down, Side::LeftDown}, Line, Facing::Bot, A, {-0.5f, -1}},
    {Side::Up, {Side::Left, Side::LeftUp}, Line, Facing::Left, B, {-1, 0.5f}},
    {Side::Down, {Side::Left, Side::LeftDown}, Line, Facing::Left, A, {-1, -0.5f}},
    {Side::Up, {Side::Right, Side::RightUp}, Line, Facing::Right, B, {1, 0.5f}},
    {Side::Down, {Side::Right, Side::RightDown}, Line, Facing::Right, A, {1, -0.5f}},
    {Side::RightDown, {Side::Right}, Interior, Facing::Top, A, {1, -1}},
    {Side::LeftDown, {Side::Left}, Interior, Facing::Left, A, {-1, -1}},
    {Side::RightUp, {Side::Right}, Interior, Facing::Right, A, {1, 1}},
    {Side::LeftUp, {Side::Left}, Interior, Facing::Bot, A, {-1, 1}},
};

class CornerObj final : public Corner {};
class CornerPool final : public PoolObject {};

}  // namespace

MIRVO_COMPONENT(CornerObj);
MIRVO_COMPONENT(CornerPool);

void Corner::InitCorner(int row, int col, CornerType type, CornerDirectionType direction, CornerABType half) {
  const ResManage& art = *ResManage::Instance;
  const auto& sprites = type == Interior ? art.InteriorCorner : type == Line ? art.LineCorner : art.OutSidelCorner;
  // The direction's value is the index, so the sprites must be stored in the order of
  // `CornerDirectionType`.
  object->Get<SpriteRenderer>()->sprite = sprites.at(static_cast<std::size_t>(direction));
  // The result is used without a check, so a caller may only pass a combination that the table
  // holds. The half counts for lines alone, because a corner has one entry for each direction and
  // is always listed as `A`.
  const OutlineRule& rule = *std::ranges::find_if(kOutline, [&](const OutlineRule& each) {
    return each.type == type && each.direction == direction && (type != Line || each.half == half);
  });
  object->SetLocalPosition(GameManage::GetPositionByRowCol(row, col) + rule.offset * art.CornerSzie);
}

void FloorManage::CornerInit() {
  for (const Cell cell : AllCells()) {
    // A cell outside the board has no floor and counts as off, so the outline also closes along
    // the grid's own edge.
    const auto isOff = [cell](Side side) { return isNullGrid(cell.row + Step(side).row, cell.col + Step(side).col); };
    if (isOff(Side::NONE)) continue;
    for (const OutlineRule& rule : kOutline) {
      // The loop goes on after a match, since one cell can need several pieces: a lone cell gets
      // four outer corners.
      if (isOff(rule.on) || !std::ranges::all_of(rule.off, isOff)) continue;
      CornerInstantiate(cell.row, cell.col, rule.type, rule.direction, rule.half);
    }
  }
}

void FloorManage::CornerInstantiate(int row, int col, CornerType type, CornerDirectionType direction,
                                    CornerABType half) {
  const Ref<Object> piece = FetchAtCell("CornerObj", Board().CornerObjParent, {row, col});
  piece->Get<Corner>()->InitCorner(row, col, type, direction, half);
}

}  // namespace mirvo

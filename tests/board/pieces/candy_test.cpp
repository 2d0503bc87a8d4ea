/*
 * Exercises single board items: their pictures, states, neighbour searches, removal and reuse.
 * Most tests load a tiny drawn board, put one item into a chosen state by hand and then let time
 * run or read the result at once. Rows are counted from the bottom, so the last line of a drawing
 * is row 0. The last test covers the pool, where an item must come back without pending calls,
 * effects or changed looks.
 */
#include "board/pieces/candy.h"

#include "board/rules/candy_manage.h"
#include "engine/render/collider.h"
#include "framework/resources/game_object_manager.h"
#include "level/game_scene.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using CandyTest = BoardTest;

Ref<Candy> Item(int row, int col) { return Board().GetCandy(row, col); }

/// As "row col" pairs: "00 01".
std::string CellsOf(const CandyList& items) {
  std::string text;
  for (const Ref<Candy>& item : items) text += fmt::format("{}{}{}", text.empty() ? "" : " ", item->row, item->col);
  return text;
}

TEST_F(CandyTest, EveryPieceHasItsPictures) {
  for (const DataGameObj::Row& row : DataGameObj::Instance->Rows()) {
    const PieceInfo& piece = PieceInfo::Of(row.Key());
    EXPECT_TRUE(piece.picture && piece.goalPicture) << EnumName(piece.key);
  }
}

TEST_F(CandyTest, AFiredSpecialsStateOnlyRisesUnlessForced) {
  using enum CandyState;
  // An unforced request for a lower state is ignored, though asking a fired special for
  // `ShakeRemove` still sets its shake lock. `None` is accepted from `Remove`, and `RemoveEnd`
  // holds even against a forced `ShakeRemove`.
  const struct {
    CandyState from, asked;
    bool forced;
    CandyState becomes;
    bool shakeLock;
  } cases[] = {{Remove, None, false, None, false},
               {SkilRemove, WaitRemove, false, SkilRemove, false},
               {SkilRemove, WaitRemove, true, WaitRemove, false},
               {SkilRemove, ShakeRemove, false, SkilRemove, true},
               {ShakeRemove, SkilRemove, false, SkilRemove, false},
               {RemoveEnd, ShakeRemove, true, RemoveEnd, false}};
  Load({.obj = {"A B C"}});
  Candy& item = *Item(0, 0);
  for (const auto& [from, asked, forced, becomes, shakeLock] : cases) {
    item.state = from;
    // Cleared for each case, since the same item is used throughout and the lock would carry over.
    item.isLockShake = false;
    item.SetState(asked, forced);
    EXPECT_EQ(item.state, becomes) << EnumName(from) << " to " << EnumName(asked);
    EXPECT_EQ(item.isLockShake, shakeLock);
  }
}

TEST_F(CandyTest, RunsEndAtWhateverCannotMatch) {
  Load({.obj = {"B B A B  B  B", "A A A A  A  A", "C C A Z1 Z1 Z1"},
        .top = {". . . . . .", ". . . B B1 .", ". . . . . ."}});
  const Ref<Candy> item = Item(1, 2);
  EXPECT_EQ(CellsOf(item->GetRow(item, true)), "10 11 12 13") << "a web lets its candy match, a crate does not";
  // Without an item as first argument the caller is left out of its own run, so 12 is missing
  // here.
  EXPECT_EQ(CellsOf(item->GetCol({}, true)), "22 02");
  EXPECT_EQ(CellsOf(Item(1, 4)->GetRow(Item(1, 4), true)), "");
  // The neighbours hold the same piece, yet the run stays at one cell because obstacles do not
  // match.
  EXPECT_EQ(CellsOf(Item(0, 4)->GetRow(Item(0, 4), false)), "04");

  // An item that is moving or already waiting to be removed ends a run, so both ends drop off.
  Item(1, 0)->moveState = CandyMoveState::Move;
  Item(1, 3)->state = CandyState::WaitRemove;
  EXPECT_EQ(CellsOf(item->GetRow(item, true)), "11 12");
}

TEST_F(CandyTest, AreasAreListedInScanOrder) {
  Load({.obj = {"A B C", "B A .", "A C B"}});
  EXPECT_EQ(CellsOf(Item(0, 0)->GetRound(false, 1)), "00 01 10 11");
  // With `true`, only items of the caller's colour are listed, here the three "A" in reach.
  EXPECT_EQ(CellsOf(Item(1, 1)->GetRound(true, 1)), "00 11 20");
  // Types 1 to 4 pair the item with its left, right, lower and upper neighbour. The right one is
  // empty, so type 2 gives the item alone, and types 0 and 5 give nothing.
  for (int type = 0; const char* cells : {"", "10 11", "11", "01 11", "11 21", ""}) {
    EXPECT_EQ(CellsOf(Item(1, 1)->GetRound2(type++, false, 0)), cells);
  }
}

TEST_F(CandyTest, ADelayedRemovalWaitsForTheLanding) {
  Load({.obj = {"A B C"}});
  const Ref<Candy> item = Item(0, 0);
  Board().DropSpeed = 0.3f;
  item->FallingAction(std::vector(4, item->object->LocalPosition()));
  item->Take(0, 0.1f);
  // The removal is due at 2 x 0.3 - 0.1 = 0.5 s, between the two checks at 0.45 s and 0.58 s.
  RunSeconds(0.45);
  EXPECT_EQ(item->state, CandyState::Remove) << "four points take twice the drop speed, less a tenth of a second";
  RunSeconds(0.13);
  EXPECT_EQ(item->state, CandyState::RemoveEnd);
}

TEST_F(CandyTest, ASpecialIsMadeEvenUnderACoverAndABombStopsBeingItsColour) {
  Load({.obj = {"A B C"}, .top = {"B . ."}});
  const Ref<Candy> item = Item(0, 0);
  item->changeToSkillType = SkillType::SkillC;
  item->TakeNow(0);
  EXPECT_EQ(Covers(), Drawing{". . ."});
  EXPECT_TRUE(item->GetIsNone());
  EXPECT_EQ(item->key, "G");
  EXPECT_EQ(item->candyType, kColorBomb);
}

TEST_F(CandyTest, AnItemThatSurvivesIsLeftVisibleAndStill) {
  Load({.obj = {"A B C"}});
  const Ref<Candy> item = Item(0, 0);
  item->MoveTo(Item(0, 1)->object);
  item->CCShake();
  // The lock makes the item survive the hit, while the move and the shake are already under way.
  item->isLock = true;
  item->TakeNow(0);
  RunSeconds(0.1);
  EXPECT_EQ(item->object->scale, Vec2(1, 1));
  EXPECT_EQ(item->candySprite->object->LocalPosition(), Vec2(0, 0));
  EXPECT_FALSE(item->onShaking);
}

TEST_F(CandyTest, ARecycledItemKeepsNothingOfItsLastUse) {
  Load({.obj = {"A+ B C"}});
  // The pool is emptied first, so the item destroyed below is the one that is handed out again.
  GameObjectManager::CleanPool_New();
  const Ref<Candy> item = Item(0, 0);
  bool called = false;
  item->Later(0.2f, [&called] { called = true; });
  item->Spawn({5, 5}, true);
  item->ShowTip();
  item->Raise();
  item->Take(0, 0.2f);
  item->candySprite->object->rotation = 20;
  item->candySkillSprite->color.a = 0.1f;
  Object::Create("Glow", item->fxParent);
  GameScene::DestroyCandyObject(item, 0);

  // If another item came back, the checks below would prove nothing about reuse.
  ASSERT_EQ(CandyManage::CandyInstantiate(0, 0, "D", true, true), item);
  // Longer than the 0.2 s of both the pending call and the pending removal, so either would have
  // struck the new item by now.
  RunSeconds(0.3);
  EXPECT_FALSE(called);
  EXPECT_EQ(Items(), Drawing{"D B C"});
  EXPECT_TRUE(item->GetIsNone());
  // The item must also be found by touch at its new place, not at {5, 5}.
  EXPECT_EQ(Collider::At(item->object->Position())->object, item->object);
  EXPECT_EQ(item->object->LocalPosition(), GameManage::GetPositionByRowCol(0, 0));
  EXPECT_EQ(item->candySprite->object->rotation, 0);
  EXPECT_EQ(item->candySprite->order, kItemOrder);
  EXPECT_EQ(item->candySkillSprite->color.a, 1);
  EXPECT_FALSE(item->tipFX->IsActive());
  EXPECT_EQ(item->fxParent->ChildCount(), 0);
}

}  // namespace
}  // namespace mirvo

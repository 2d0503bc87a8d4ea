/*
 * Runs a level and reads which clips its skeletons play, to pin down the praise for cascades, the
 * gift for a player low on moves and the mascot's animations. A test starts a board with
 * StartWithMoves, sets the counter or the win flag on GameScene, calls GameSceneFX or
 * GameSceneRole, and lets some seconds pass before it looks. The singletons carry their state from
 * one case of a test to the next, so the order of the cases matters.
 */
#include "level/game_scene_fx.h"

#include <set>

#include "engine/skeleton/skeleton.h"
#include "level/game_scene.h"
#include "level/game_scene_role.h"
#include "profile/user_data.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

class LevelShowTest : public BoardTest {
 protected:
  void StartWithMoves(int moves) { Start({.obj = {"B A C", "A B A"}, .moves = moves}); }

  /// The clip of the flourish behind the word on screen; empty without one.
  static std::string Flourish() {
    const Ref<Object> flourish = Object::Find("ComboSkeleton");
    return flourish ? flourish->Get<Skeleton>()->CurrentClip() : "";
  }

  static Skeleton& Mascot() { return *GameSceneRole::Instance->object->GetInChildren<Skeleton>(); }
};

TEST_F(LevelShowTest, ACascadeIsPraisedByItsLengthOneWordAtATime) {
  StartWithMoves(20);
  const std::vector<std::pair<int, std::string>> cases{{3, ""},        {4, "good"},         {5, "good"},
                                                       {6, "great"},   {7, "great"},        {8, "perfect"},
                                                       {9, "perfect"}, {10, "unbelievable"}};
  for (const auto& [combo, word] : cases) {
    GameSceneFX::Instance->PlayCombo(combo);
    // While a word is up, a second request must not replace it. That request comes from another
    // band: 12 while "good" shows, 4 while a longer cascade's word does.
    if (!word.empty()) GameSceneFX::Instance->PlayCombo(word == "good" ? 12 : 4);
    RunSeconds(1);
    EXPECT_EQ(Flourish(), word) << combo;
    // With the second above, a case lasts 2.4 seconds. The word must be gone by then, or it would
    // hold off the next case's word.
    RunSeconds(1.4);
  }

  GameScene::Instance->isWin = true;
  GameSceneFX::Instance->PlayCombo(10);
  RunSeconds(1);
  EXPECT_EQ(Flourish(), "");
}

TEST_F(LevelShowTest, TheGiftComesOnceToAnExperiencedPlayerWhoIsLowOnMoves) {
  struct Case {
    int level, moves;
    bool given;
  };
  const auto offer = [this] {
    GameSceneFX::Instance->StartRoutine(GameSceneFX::Instance->PlayADSLibao(1, -2));
    RunSeconds(2);
    return GameSceneFX::Instance->adsObj;
  };
  StartWithMoves(20);
  // Each refusal misses by one: level 20 is too low, and 10 moves are too many. The case that is
  // given comes last, because the gift is not offered again after it.
  for (const auto [level, moves, given] : {Case{20, 9, false}, Case{21, 10, false}, Case{21, 9, true}}) {
    UserData::Instance->SetUserLevel(level);
    GameScene::Instance->iMoveNum = moves;
    ASSERT_EQ(static_cast<bool>(offer()), given) << level << " " << moves;
  }

  const Ref<Object> gift = GameSceneFX::Instance->adsObj;
  EXPECT_NEAR(Distance(gift->Position(), gift->Parent()->Position()), 0, 1e-4);
  EXPECT_FLOAT_EQ(gift->scale.x, 1);
  EXPECT_EQ(gift->GetInChildren<Skeleton>()->CurrentClip(), "open_loop");
  gift->Destroy();
  EXPECT_FALSE(offer());
}

TEST_F(LevelShowTest, TheMascotUsesAllItsIdlesAndNoneTwiceInARow) {
  StartWithMoves(20);
  std::vector<std::string> ended;
  Mascot().onComplete.Add({GameSceneRole::Instance, [&](std::string_view clip) { ended.emplace_back(clip); }});
  RunSeconds(120);
  EXPECT_EQ(std::ranges::adjacent_find(ended), ended.end());
  EXPECT_EQ(std::set(ended.begin(), ended.end()),
            (std::set<std::string>{"static", "static01", "static02", "static03"}));
}

TEST_F(LevelShowTest, TheMascotsMoodsLeadIntoEachOther) {
  struct Case {
    int moves;
    std::string request, first, later;
  };
  // At 4 moves "skill_compose" plays as asked and falls back to an idle; at 3 the same request
  // gives "3bu". The "AddMove" row follows the one that left the mascot in "loser". The last
  // column is a prefix, since "static" may go on as "static02".
  const std::vector<Case> cases{
      {4, "skill_compose", "skill_compose", "static"},
      {3, "static_3bu", "static_3bu", "3bu"},
      {3, "skill_compose", "3bu", "3bu"},
      {0, "3bu_loser", "3bu_loser", "loser"},
      {5, "AddMove", "loser_to_static", "static"},
      {3, "succeed", "3bu_to_succeed", "succeed"},
      {4, "succeed", "succeed", "succeed"},
      {4, "unheard of", "static", "static"},
  };
  StartWithMoves(20);
  for (const auto& [moves, request, first, later] : cases) {
    GameScene::Instance->iMoveNum = moves;
    GameSceneRole::Instance->PlayAnim(request, "static");
    EXPECT_EQ(Mascot().CurrentClip(), first);
    RunSeconds(5);
    EXPECT_TRUE(Mascot().CurrentClip().starts_with(later)) << request << " led to " << Mascot().CurrentClip();
  }
}

}  // namespace
}  // namespace mirvo

/*
 * Plays short levels to their end and checks what the player is left with: the win or the offer of
 * moves, the score, the rewards of videos, and the specials placed at the start and after a
 * refill. A test describes a TestLevel, hands it to Start, makes a move or calls the level, and
 * runs the game until a window or a state appears. Most of what is checked sits in the UserData
 * singleton, which outlives a single Start, so cases set what they need before starting or compare
 * with a value read earlier.
 */
#include "board/game_manage.h"
#include "board/pieces/candy.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "level/windows/buy_move_window.h"
#include "level/windows/win_offer.h"
#include "level/windows/win_window.h"
#include "platform/ads_sdk_mgr.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

class LevelPlayTest : public BoardTest {
 protected:
  // Reward videos still open with this set, as Watch relies on.
  LevelPlayTest() { UserData::Instance->SetNoADS(); }

  static GameScene& Level() { return *GameScene::Instance; }

  /// One move, which `MakeTheMatch` spends on the first three cells of the middle row.
  static TestLevel OneMatch(std::string bottomRow) {
    return {.obj = {"A C D E", "B A A F", std::move(bottomRow)}, .presets = {"E F C D"}, .moves = 1};
  }

  // Row 0 is the bottom one, so {2, 0} is the A in the top left corner. Swapped with the B below
  // it, it turns the middle row "B A A F" into "A A A F".
  void MakeTheMatch() { Swap({2, 0}, {1, 0}); }

  /// Thirty-six plain candies without a match among them.
  static TestLevel PlainBoard() {
    return {.obj = {"A B C D E F", "B C D E F A", "C D E F A B", "D E F A B C", "E F A B C D", "F A B C D E"}};
  }

  /// The specials on the board by kind, with both stripes counted as one kind.
  static std::map<SkillType, int> Specials() {
    std::map<SkillType, int> specials;
    for (const Cell cell : AllCells()) {
      const Ref<Candy> item = Board().GetCandy(cell);
      if (!item || item->nowSkillType == SkillType::None) continue;
      ++specials[item->nowSkillType == SkillType::SkillV ? SkillType::SkillH : item->nowSkillType];
    }
    return specials;
  }

  void RunUntilDecided() {
    // Stops at either window, so that a wrong outcome fails the caller's own check instead of
    // running into the 60 second limit.
    RunUntil([] { return UIManager::IsOnTop<WinWindow>() || UIManager::IsOnTop<BuyMoveWindow>(); }, 60);
  }

  /// Closes the video after that many seconds.
  void Watch(EMAdLocaltion placement, double seconds) {
    AdsSdkMgr::Instance->ShowRewardVideo(placement);
    RunSeconds(seconds);
    // The video holds the game at time scale 0 until it is closed, and closing must bring the
    // scale back to 1, whether or not the reward was earned.
    EXPECT_EQ(Time::Scale(), 0);
    Input::PostKey(Key::Back);
    RunSeconds(0.3);
    EXPECT_EQ(Time::Scale(), 1);
  }
};

TEST_F(LevelPlayTest, TheLastMoveDecidesByTheGoalAndAWinIsBookedOnce) {
  struct Case {
    const char* name;
    int type;
    LevelObject goal;
    std::string bottomRow;
    Drawing top, down, collect;
    bool wins;
  };
  const std::string plain = "C D E C", none = ". . . .";
  // The rows sit close to either side of their goal. For honey, the match covers columns 0 to 2 of
  // the middle row and holds honey in column 1, which fills the two cells beside it; in "honey
  // short" column 3 stays bare and the level is lost. Thick ice and thick jelly lose because one
  // match takes off a single layer.
  const Case cases[] = {
      {"bears short", 5, {"S1", 4}, "S1 S1 S1 C", {}, {}, {}, false},
      {"bears reached", 5, {"S1", 3}, "S1 S1 S1 C", {}, {}, {}, true},
      {"bears passed", 5, {"S1", 2}, "S1 S1 S1 C", {}, {}, {}, true},
      {"fish passed", 7, {"YU1", 1}, "YU1 YU1 E C", {}, {}, {}, true},
      {"empty clams", 7, {"YU1", 1}, "YU4 YU4 E C", {}, {}, {}, false},
      {"toast passed", 8, {"MB", 1}, "MB MB E C", {}, {}, {}, true},
      {"honey spread", 1, {}, plain, {}, {"D D D D", ". D . D", "D D D D"}, {}, true},
      {"honey short", 1, {}, plain, {}, {"D D D D", ". D . .", "D D D D"}, {}, false},
      {"thin ice", 2, {}, plain, {}, {none, "ICE1 ICE1 . .", none}, {none, "I2_2 . . .", none}, true},
      {"thick ice", 2, {}, plain, {}, {none, "ICE1 ICE2 . .", none}, {none, "I2_2 . . .", none}, false},
      {"thin jelly", 3, {}, "C J E C", {none, none, ". A1 . ."}, {}, {}, true},
      {"thick jelly", 3, {}, "C J E C", {none, none, ". A2 . ."}, {}, {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TestLevel level = OneMatch(test.bottomRow);
    level.goalType = test.type;
    // Honey, ice and jelly have no count, so the level keeps its default goal for them.
    if (test.goal.value > 0) level.goal = test.goal;
    level.top = test.top;
    level.down = test.down;
    level.collect = test.collect;
    const int passed = UserData::Instance->GetUserLevel();
    Start(level);
    MakeTheMatch();
    RunUntilDecided();
    // RunUntilDecided returns as soon as a window opens. The further eight seconds give a second
    // booking time to show, which would raise the level by two instead of one.
    RunSeconds(8);
    EXPECT_EQ(UIManager::IsOnTop<WinWindow>(), test.wins);
    EXPECT_EQ(UserData::Instance->GetUserLevel(), passed + test.wins);
  }
}

TEST_F(LevelPlayTest, ScoreGrowsWithTheCascadeStep) {
  Start(OneMatch("C D E C"));
  // The points grow in proportion to the step: a plain candy gives 30 a step, so 90 at step 3;
  // SkillF gives 60, SkillV 90 and SkillC 300, each doubled here at step 2. A score passed in
  // replaces the 30 of a plain candy and is not multiplied, hence 500, while SkillV ignores its 7.
  const std::tuple<int, SkillType, int, int> cases[] = {
      {1, SkillType::None, 0, 30},    {3, SkillType::None, 0, 90},    {3, SkillType::None, 500, 500},
      {2, SkillType::SkillF, 0, 120}, {2, SkillType::SkillV, 7, 180}, {2, SkillType::SkillC, 0, 600},
  };
  for (const auto& [step, kind, score, points] : cases) {
    Board().removeIndex = step;
    const int before = Level().toScore;
    Level().AddScore(kind, score);
    EXPECT_EQ(Level().toScore - before, points);
  }
}

TEST_F(LevelPlayTest, AVideoThatIsCutShortGivesNothingEvenAfterOneThatWasWatched) {
  Start(OneMatch("C D E C"));
  UserData::Instance->SetUserLife(1);
  // The watched video has to come first: 3.2 seconds earn the life, and the second video, closed
  // after 1 second, must not be paid from what the first one left behind.
  Watch(EMAdLocaltion::freelife, 3.2);
  EXPECT_EQ(UserData::Instance->GetUserLife(), 2);
  Watch(EMAdLocaltion::freelife, 1);
  EXPECT_EQ(UserData::Instance->GetUserLife(), 2);
}

TEST_F(LevelPlayTest, TheRewardOfTheWinVideoIsKeptWhenThePlayerLeavesAtOnce) {
  TestLevel level = OneMatch("S1 D E C");
  level.goalType = 5;
  level.goal = {"S1", 1};
  // Adds up gold, lives and props, so the check holds whichever of them the window offers.
  const auto goods = [] {
    int sum = UserData::Instance->GetUserGold() + UserData::Instance->GetUserLife();
    for (int id = 1; id <= GameSceneProp::kGlove; ++id) sum += UserData::Instance->GetUserPropByID(id);
    return sum;
  };
  // The window is reused, and must offer afresh.
  for (int round = 0; round < 2; ++round) {
    UserData::Instance->SetUserLife(2);
    Start(level);
    // WinOffer::Choose offers the missing stars unless the score has reached that of the third
    // star. A million points keeps the win on a reward that goods can count.
    Level().AddScore(SkillType::None, 1'000'000);
    MakeTheMatch();
    RunUntilDecided();
    RunSeconds(3);
    const int before = goods();
    Watch(EMAdLocaltion::winpropprop1, 3.2);
    // Nothing is pressed in the window after the video closes, so the reward must be booked by the
    // video itself and not by a later button.
    EXPECT_GT(goods(), before);
  }
}

TEST_F(LevelPlayTest, TheWinBonusTurnsAllButOneMoveIntoStripesAndASkipCreditsTheRest) {
  constexpr int kPointsPerMove = 3120, kPointsPerSpecialLeft = 120;
  struct Case {
    const char* name;
    int movesLeft;
    bool skips;
    int converted;
    /// Of the moves, after a skip; each stripe that is left adds its own.
    int movesCredited;
  };
  // A skip is seen after a step's conversion. Pressed as the first step has run, it lets a second one run, and then
  // the moves still on the counter are credited too; pressed after the last step, it credits nothing more.
  const Case cases[] = {
      {"one move", 1, false, 0, 0},
      {"five moves", 5, false, 4, 0},
      {"five moves, skipped", 5, true, 2, 5},
      {"two moves, skipped after the only step", 2, true, 1, 1},
  };
  const auto skipButton = [] { return Object::Find("WinContinue"); };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TestLevel level = OneMatch("S1 D E C");
    level.goalType = 5;
    level.goal = {"S1", 1};
    // MakeTheMatch spends one move, which leaves movesLeft for the bonus.
    level.moves = test.movesLeft + 1;
    Start(level);
    MakeTheMatch();
    RunUntil([&] { return bool(skipButton()); }, 30);
    // The first step runs as the button appears.
    const int before = Level().toScore - (test.movesLeft > 1 ? kPointsPerMove : 0);
    if (test.skips) skipButton()->Get<Button>()->click();
    RunSeconds(0.5);
    EXPECT_EQ(std::ranges::count(Level().TargetMoveParent->Children(), "ChangeSkillByWin", &Object::name),
              test.converted);
    RunUntil([] { return UIManager::IsOnTop<WinWindow>(); }, 60);
    if (test.skips) {
      // For five moves skipped after two conversions this is 5 * 3120 + 2 * 120 = 15840. For two
      // moves with one conversion it is 3120 + 120 = 3240, as the last move earns nothing.
      EXPECT_EQ(Level().toScore - before, test.movesCredited * kPointsPerMove + test.converted * kPointsPerSpecialLeft);
    }
  }
}

TEST_F(LevelPlayTest, ALevelStartsWithThePickedBoostersTheVideosBombAndTheGiftsOfTheStreak) {
  using enum SkillType;
  struct Case {
    const char* name;
    int streak;
    bool picks, videoBomb, difficult;
    std::map<SkillType, int> specials;
  };
  // Specials from different sources add up on separate candies: the first row ends with seven of
  // them. A streak of one alone gives a single stripe, and on a difficult level even a streak of
  // three gives none.
  const Case cases[] = {
      {"everything", 3, true, true, false, {{SkillH, 2}, {SkillT, 2}, {SkillC, 3}}},
      {"a streak of one", 1, false, false, false, {{SkillH, 1}}},
      {"a streak on a difficult level", 3, false, false, true, {}},
      {"nothing", 0, false, false, false, {}},
  };
  UserData& player = *UserData::Instance;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RecordManager::SaveRecord(UserData::kTable, "NowWinningStreak", test.streak);
    for (int id = 1; id <= UserData::kStartingBoosters && test.picks; ++id) {
      // Brings the stock to exactly one, whatever it was, so that a picked booster must stand at 0
      // after the start. Boosters that were not picked are compared with the stock noted below.
      player.AddUserPropByID(id, 1 - player.GetUserPropByID(id));
      player.SelectProp(id);
    }
    player.playGameAD = test.videoBomb;
    std::map<int, int> stock;
    for (int id = 1; id <= UserData::kStartingBoosters; ++id) stock[id] = player.GetUserPropByID(id);
    UserDataDifficult::Instance->isDifficultLevel = test.difficult;
    Start(PlainBoard());
    EXPECT_EQ(Specials(), test.specials);
    EXPECT_FALSE(player.playGameAD);
    for (int id = 1; id <= UserData::kStartingBoosters; ++id) {
      EXPECT_FALSE(player.GetSelectProp(id)) << "booster " << id;
      EXPECT_EQ(player.GetUserPropByID(id), test.picks ? 0 : stock[id]) << "booster " << id;
    }
    UserDataDifficult::Instance->isDifficultLevel = false;
  }
}

TEST_F(LevelPlayTest, EachRefillAfterTheFirstBringsOneMoreSpecialUpToFour) {
  using enum SkillType;
  Start(PlainBoard());
  // What the board holds after each refill: one more kind of special each time, and never a fifth.
  const std::map<SkillType, int> after[] = {
      {},
      {{SkillF, 1}},
      {{SkillF, 2}, {SkillH, 1}},
      {{SkillF, 3}, {SkillH, 2}, {SkillT, 1}},
      {{SkillF, 4}, {SkillH, 3}, {SkillT, 2}, {SkillC, 1}},
      {{SkillF, 5}, {SkillH, 4}, {SkillT, 3}, {SkillC, 2}},
  };
  for (std::size_t refill = 0; refill < std::size(after); ++refill) {
    SCOPED_TRACE(refill + 1);
    Level().AddMove();
    // A refill sets the counter to five and does not add five: no move is spent between the
    // rounds, and yet it reads 5 after each.
    EXPECT_EQ(MovesLeft(), 5);
    RunSeconds(0.05);
    // The first refill has nothing to place, so the board is ready at once. Later ones clear
    // isInitGame until their specials are down, and the count below must wait for that.
    EXPECT_EQ(Controller().isInitGame, refill == 0) << "the board waits while they are placed";
    RunUntil([] { return Controller().isInitGame; });
    EXPECT_EQ(Specials(), after[refill]);
  }
}

TEST(WinOfferTest, TheVideoOfARewardIsPlacedByItsKindAndItsGold) {
  using enum EMAdLocaltion;
  // An offer without a reward stands for the stars. Gold changes its placement above 20, 30 and
  // 50, so both sides of each limit are listed. Infinite life has no video, and an ID with no
  // placement of its own, such as 9, falls back to the first one for coins.
  const std::pair<std::optional<RewardObj>, std::optional<EMAdLocaltion>> cases[] = {
      {std::nullopt, winfreestars},
      {RewardObj{RewardObj::kInfiniteLife, 30}, std::nullopt},
      {RewardObj{1, 1}, winpropprop1},
      {RewardObj{6, 2}, winpropprop6},
      {RewardObj{RewardObj::kLives, 1}, winpropproplife},
      {RewardObj{RewardObj::kGold, 20}, winproppropcoins1},
      {RewardObj{RewardObj::kGold, 21}, winproppropcoins2},
      {RewardObj{RewardObj::kGold, 30}, winproppropcoins2},
      {RewardObj{RewardObj::kGold, 31}, winproppropcoins3},
      {RewardObj{RewardObj::kGold, 50}, winproppropcoins3},
      {RewardObj{RewardObj::kGold, 51}, winproppropcoins4},
      {RewardObj{9, 1}, winproppropcoins1},
  };
  for (const auto& [reward, placement] : cases) {
    EXPECT_EQ(WinOffer{reward}.Placement(), placement)
        << (reward ? fmt::format("{} of {}", reward->rewardNum, reward->rewardID) : "stars");
  }
}

TEST_F(LevelPlayTest, TheMissingStarsAreOfferedThriceADayAndNotForAScoreThatReachedTheThirdStar) {
  UserData& player = *UserData::Instance;
  const auto offersStars = [&](int stars, int score) {
    player.nowStar = stars;
    player.SetScore(score, /*scoreForThreeStars=*/1000);
    // Choose is more than a query: when it settles on the stars it also counts the offer, so each
    // call that returns true here uses up one of the three.
    return !WinOffer::Choose().reward;
  };
  EXPECT_FALSE(offersStars(3, 1200));
  // Two stars by the stars' strict test, and yet the third star's score.
  EXPECT_FALSE(offersStars(2, 1000));
  EXPECT_EQ(player.GetWinADStarNum(), 0) << "only an offer of stars counts";
  for (int offer = 1; offer <= 3; ++offer) {
    // The score of 999 is one short of the third star. The third round has no stars at all, which
    // must count like the others; after it the same call as in the first round is refused.
    EXPECT_TRUE(offersStars(offer == 3 ? 0 : 1, 999)) << offer;
    EXPECT_EQ(player.GetWinADStarNum(), offer);
  }
  EXPECT_FALSE(offersStars(1, 999));
}

}  // namespace
}  // namespace mirvo

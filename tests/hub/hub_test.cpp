/*
 * Runs the hub inside a driver and checks both what it shows and what the profile holds
 * afterwards. Most tests open the hub at some level, write the state they need straight into
 * Player(), start a flight or a scene change, and step time by frames or seconds before they read
 * counters, objects or animation clips. Where cases must not affect one another, the driver is
 * dropped and the data folder cleared before the next Open; the pop-up test keeps one player
 * throughout, so the order of its cases matters. The last test uses taps alone, from the first
 * start to level 20.
 */
#include "driver/screen.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/scroll_view.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scene_event.h"
#include "hub/level_scene_fx.h"
#include "hub/level_scroll_view.h"
#include "hub/main_scene.h"
#include "level/windows/level_badges.h"
#include "level/windows/win_booking.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

using HubTest = HubDriverTest;

// Parts compare as numbers, so 10 beats 9 where a comparison of text would not. A trailing zero
// makes nothing newer, and a part that is no number makes the answer false even when the first
// number is higher, as with 9.x against 1.0.
TEST(VersionTest, ComparesNumberByNumber) {
  EXPECT_TRUE(IsNewerVersion("1.10.0", "1.9.10"));
  EXPECT_TRUE(IsNewerVersion("2", "1.9.10"));
  EXPECT_FALSE(IsNewerVersion("1.9.10", "1.10.0"));
  EXPECT_FALSE(IsNewerVersion("1.2.0", "1.2"));
  EXPECT_FALSE(IsNewerVersion("9.x", "1.0"));
  EXPECT_FALSE(IsNewerVersion("", "1.0"));
}

// Each call of TakeDuePopUp yields one window at most, and one that loses to another stays due. At
// level 100 the bank is already full but the puzzle window wins, so the bank's window comes at 101
// and nothing is left for 102.
TEST_F(HubTest, OnePopUpIsChosenByPriority) {
  Open(1);
  // One player, so what is shown once stays shown. The piggy bank is filled at the first level that says so.
  const std::tuple<int, bool, std::string_view> cases[] = {
      {3, false, ""},
      {5, false, "SigninWindow"},
      {12, false, "PropUnlockWindow"},
      {13, false, "FacebookLikeWindow"},
      {14, false, ""},
      {100, true, "PuzzleUnlockUIWindow"},
      {101, true, "JinzhuWindow"},
      {102, true, ""},
      {1000, true, ""},
      {1100, true, "PuzzleUnlockUIWindow"},
  };
  for (const auto& [level, piggyFull, window] : cases) {
    Player().SetUserLevel(level);
    if (piggyFull) Player().AddJinzhuGoldCDK(UserData::GetJinzhuMaxGold());
    EXPECT_EQ(TakeDuePopUp(), window) << "Level " << level;
  }
  Player().SetUserLevel(Player().GetNextXinshibaoxiang() - 1);
  EXPECT_EQ(TakeDuePopUp(), "XianshibaoxiangWindow");
  Player().SetUserLevel(UserData::GetMaxLevel());
  Player().SetUserStageLevel(1);
  EXPECT_EQ(TakeDuePopUp(), "ChampionLevelTipWindow");
}

// Four endings at three moments, each on a fresh profile, must reach the same totals. Exact
// equality catches a grant that is lost as well as one that is paid twice.
TEST_F(HubTest, WhatIsInFlightIsCreditedOnceHoweverTheFlightEnds) {
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"landing", [] {}},
      {"scene change", [] { GameEntry::ChangeScene(ApplicationManager::LevelScene); }},
      {"pause",
       [this] {
         // The pause is lifted at once, so no time passes in it: what counts is how the flights
         // take the pause itself.
         driver->SetPaused(true);
         driver->SetPaused(false);
       }},
      {"quit", [this] { driver->Restart(); }},
  };
  for (const auto& [name, end] : endings) {
    for (const double seconds : {0.05, 1.3, 2.5}) {
      SCOPED_TRACE(fmt::format("{} after {} s", name, seconds));
      driver.reset();
      device.dataFolder.clear();  // For a scratch folder of its own.
      Open(55);
      // Two lives leave room under the limit for the one from the box, so the run must end at 3
      // with the box empty.
      Player().SetUserLife(2);
      Player().AddUserBoxLife("Team Life");
      ASSERT_TRUE(Player().GetXianshibaoxiangOpen());
      LevelScene::Instance->ChangePage(LevelScene::kLives);
      driver->RunSeconds(1);
      driver->Tap("Use");
      LevelSceneFX::AddGold(1999, /*openRateUs=*/false);
      // A win of three stars, as the win window books it.
      OweArrival(Player(), 3);
      LevelSceneEvent::Instance->InitLevelScene();
      driver->RunSeconds(seconds);
      // Only the 0.05 s case is early enough for this: neither gold nor stars may be counted at
      // launch, and so the totals at the end cannot come from a credit made up front.
      if (seconds < 0.1) {
        EXPECT_EQ(Player().GetUserGold() + Player().GetUserStarBox(), 0);
      }

      end();
      // Long enough for any flight that outlived the ending to land, so that a second credit would
      // show in the totals.
      driver->RunSeconds(10);
      EXPECT_EQ(Player().GetUserGold(), 1999);
      EXPECT_EQ(Player().GetUserStarBox(), 3);
      EXPECT_EQ(Player().GetUserLife(), 3);
      EXPECT_TRUE(Player().GetUserBoxLife().empty());
      EXPECT_EQ(Player().GetXianshibaoxiangYaoshiNum(), 1);
      // The bank takes 200 for each star of this win: 3 stars make 600.
      EXPECT_EQ(Player().GetJinzhuGold(), 600);
      EXPECT_EQ(Player().GetNowWinningStreak(), 1);
    }
  }
}

TEST_F(HubTest, ThePlayButtonWearsGoldOnTheChampionStages) {
  // A player's state, and the clip that the crown plays at four moments: at rest, as a win
  // arrives, as PropReward makes it jump, and in the play window. With a streak of 2 the win makes
  // it 3, so the clip goes from the 02 form to the 03 form; a streak of 4 already rests on the 03
  // form.
  struct Case {
    int level, stage, streak;
    const char *resting, *advance, *jump, *inPlayWindow;
  };
  // A streak counts from level 50 on. A champion stage that is not yet counted turns the button gold as it advances.
  const Case cases[] = {
      {30, 0, 0, "huangguan_anniu", "huangguan_anniu_tiao", "huangguan_anniu_tiao_daoju", "huangguan_anniu"},
      {60, 0, 2, "huangguan02_2", "huangguan03", "huangguan_anniu_tiao_daoju03", "huangguan03_3"},
      {2000, 3, 0, "yellow_huangguan_anniu", "yellow_huangguan01", "yellow_huangguan_anniu_tiao_daoju01",
       "yellow_huangguan01_1"},
      {2000, 0, 4, "yellow_huangguan03_3", "green_yellow_huangguan033", "yellow_huangguan_anniu_tiao_daoju03",
       "yellow_huangguan03_3"},
  };
  // Serves the hub's button and the play window alike, since it looks for a CrownButton anywhere
  // below the object it is given.
  const auto clipOf = [](Ref<Object> at) { return at->GetInChildren<CrownButton>()->Crowns()->CurrentClip(); };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("level {}, stage {}, streak {}", test.level, test.stage, test.streak));
    driver.reset();
    device.dataFolder.clear();
    Open(test.level);
    Player().SetUserStageLevel(test.stage);
    // Set before the scene changes, so that the new hub finds the like window and the three
    // lessons already dealt with.
    Player().SetFacebookLikeOpen();
    for (const char* lesson : {"GameGuid_01", "GameGuid_02", "GameGuid_03"}) {
      RecordManager::SaveRecord(UserData::kTable, lesson, true);
    }
    for (int win = 0; win < test.streak; ++win) Player().AddWinningStreak();
    // Again, for the button to show the streak and the stage.
    const Ref<LevelScene> first = LevelScene::Instance;
    GameEntry::ChangeScene(ApplicationManager::LevelScene);
    // The hub may still count as ready just after the change is asked for, so the wait also needs
    // an instance other than the old one. The button is looked up only after that, as the earlier
    // one belonged to the old scene.
    ASSERT_TRUE(driver->RunUntil([&] { return LevelScene::Instance != first && IsHubReady(); }));
    const Ref<Object> button = LevelSceneFX::Instance->playBtn;
    EXPECT_EQ(clipOf(button), test.resting);

    // A win, as the win window books it.
    Player().gameWin = true;
    OweArrival(Player(), /*stars=*/0);
    // The scene has already ended its first arrival. The flag is lowered before the second one
    // starts, so that the wait below is for that one.
    LevelScene::Instance->initEnd = false;
    LevelSceneEvent::Instance->InitLevelScene();
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    EXPECT_EQ(clipOf(button), test.advance);
    LevelSceneEvent::Instance->PropReward();
    driver->RunSeconds(0.1);
    // Read a tenth of a second in, while the jump is still playing.
    EXPECT_EQ(clipOf(button), test.jump);

    driver->RunSeconds(1);
    // Closes whatever the arrival has opened, which could otherwise take the tap meant for the
    // play button.
    UIManager::CloseAllUI();
    Do("tap PlayGame");
    Do("until window PlayWindow");
    EXPECT_EQ(clipOf(UIManager::GetUI("PlayWindow")->object), test.inPlayWindow);
  }
}

TEST_F(HubTest, CoinsSpinInAndALoneStarSettlesUpright) {
  Open(20);
  const LevelSceneFX& flights = *LevelSceneFX::Instance;
  // There is no break on a match, so the last child of that name wins, which is the one added
  // latest. With no match the result is an empty Ref, which the checks at the end rely on.
  const auto newest = [](Ref<Object> parent, std::string_view name) {
    Ref<Object> found;
    for (const Ref<Object>& child : parent->Children()) {
      if (child->name == name) found = child;
    }
    return found;
  };

  // Five coins, the last of them after 0.4 s.
  LevelSceneFX::AddGold(50, /*openRateUs=*/false);
  driver->RunSeconds(0.41);
  const Ref<Object> coin = newest(flights.fxParent, "fx_coin_rotation");
  ASSERT_TRUE(coin);
  const Ref<Skeleton> spin = coin->GetInChildren<Skeleton>();
  ASSERT_TRUE(spin);
  // The newest coin set off at 0.4 s, so it is about 0.01 s old here and still fading in. The
  // steps below meet it at about 0.06 s, opaque; at 0.81 s, still spinning at double speed; and at
  // 0.96 s, slowed to normal speed.
  EXPECT_LT(spin->color.a, 1);
  EXPECT_EQ(spin->speed, 2);
  driver->RunSeconds(0.05);
  EXPECT_EQ(spin->color.a, 1);
  driver->RunSeconds(0.75);
  EXPECT_EQ(spin->speed, 2);
  driver->RunSeconds(0.15);
  EXPECT_EQ(spin->speed, 1);
  driver->RunSeconds(3);

  LevelSceneFX::Instance->ShowStar(1);
  driver->RunFrame();
  const Ref<Object> star = newest(flights.fxParent, "LevelStar");
  ASSERT_TRUE(star);
  // The star is tilted by more than 4 degrees at 0.14 s and must be upright again by 0.29 s.
  driver->RunSeconds(0.14);
  EXPECT_GT(star->rotation, 4);
  driver->RunSeconds(0.15);
  EXPECT_NEAR(star->rotation, 0, 0.01);
  driver->RunSeconds(3);

  // The window form flies icons of its own, under the window's object.
  const RewardObj hammers[] = {{4, 2}};
  LevelSceneFX::GiveProps(hammers, 2, flights.playBtn, flights.goldTrs);
  driver->RunSeconds(0.05);
  EXPECT_TRUE(newest(flights.goldTrs, "GivePropsUI2"));
  EXPECT_FALSE(newest(flights.goldTrs, "GiveProps"));
}

TEST_F(HubTest, LaterStarsShrinkAndTurnForAsLongAsTheFirstOneFlies) {
  Open(20);
  const Ref<Object> fx = LevelSceneFX::Instance->fxParent;
  // The number of stars must match the number of angles in kEndAngles, which is indexed by the
  // order in which the stars appear.
  LevelSceneFX::Instance->ShowStar(2);
  // The first star turns to 10 degrees in half of its flight; the second, whose flight is a little shorter, to 15 in
  // all of the first one's, so that it has barely finished turning as it lands.
  constexpr float kEndAngles[] = {10, 15};
  // Three parallel lists, one entry for each star in order of appearance: the star, the frames it
  // was seen within 0.1 degrees of its end angle, and its scale when last seen.
  std::vector<Ref<Object>> stars;
  std::vector<int> framesTurned;
  std::vector<float> lastScale;
  for (int frame = 0; frame < 240; ++frame) {
    driver->RunFrame();
    for (const Ref<Object>& child : fx->Children()) {
      if (child->name == "LevelStar" && std::ranges::find(stars, child) == stars.end()) {
        stars.push_back(child);
        framesTurned.push_back(0);
        lastScale.push_back(0);
      }
    }
    for (std::size_t index = 0; index < stars.size(); ++index) {
      // A Ref turns empty once its object is destroyed. Skipping it leaves lastScale at the value
      // of the star's last living frame, which is its size on landing.
      if (!stars[index]) continue;
      lastScale[index] = stars[index]->scale.x;
      if (std::abs(stars[index]->rotation - kEndAngles[index]) < 0.1f) ++framesTurned[index];
    }
  }
  ASSERT_EQ(stars.size(), 2);
  EXPECT_FALSE(stars[0] || stars[1]);
  EXPECT_GT(framesTurned[0], 4);
  // Compares how long the two rest at their end angle, without fixing a frame count: if the first
  // rests for 12 frames, the second may rest for 3 at most.
  EXPECT_LT(framesTurned[1] * 3, framesTurned[0]);
  EXPECT_NEAR(lastScale[0], 0.32f, 0.005f);
}

TEST_F(HubTest, TheFreeRewardsGrantARewardBesideGoldWithoutAFlightOfItsOwn) {
  // In the list, # parts the rewards and | parts id from amount, so 8|50 is 50 gold and 4|2 is two
  // hammers. With two videos watched, 4|2#8|50#4|1#4|3 pays its third and fourth entries: 1 + 3 =
  // 4 hammers, shown by two icons. With 8|150#8|30 in those places it pays 180 gold and shows
  // none.
  struct Case {
    int watched;
    const char* rewards;
    int icons, gold, hammers;
  };
  // The first two videos pay one reward each, and the third the third and the fourth rewards of the day's list
  // together: gold flies alone, and only rewards without gold beside them fly as icons.
  const Case cases[] = {
      {0, "4|2#8|50#8|150#4|1#1", 1, 0, 2},   {1, "4|2#8|50#8|150#4|1#1", 0, 50, 0},
      {2, "4|2#8|50#8|150#4|1#1", 0, 150, 1}, {2, "4|2#8|50#4|1#8|150#1", 0, 150, 1},
      {2, "4|2#8|50#4|1#4|3#1", 2, 0, 4},     {2, "4|2#8|50#8|150#8|30#1", 0, 180, 0},
  };
  const auto icons = [] {
    return std::ranges::count(LevelSceneFX::Instance->fxParent->Children(), "GiveProps", &Object::name);
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} {}", test.watched, test.rewards));
    driver.reset();
    device.dataFolder.clear();
    Open(20);
    // The count of videos watched decides which entries the next reward takes, so it is brought up
    // before ADSReward runs.
    for (int video = 0; video < test.watched; ++video) Player().AddPlayVideoCountByADSWindow();
    Player().SetADSWindowRandmoReward(test.rewards);
    const int gold = Player().GetUserGold(), hammers = Player().GetUserPropByID(4);
    RewardManager::Instance->ADSReward();
    // The icons of one flight set off 0.15 s apart.
    driver->RunSeconds(0.2);
    // At 0.2 s the second icon of a pair has set off and the first has not landed yet, so both can
    // be counted.
    EXPECT_EQ(icons(), test.icons);
    driver->RunSeconds(5);
    EXPECT_EQ(Player().GetUserGold() - gold, test.gold);
    EXPECT_EQ(Player().GetUserPropByID(4) - hammers, test.hammers);
    EXPECT_EQ(Player().GetPlayVideoCountByADSWindow(), test.watched + 1);
  }
}

// The limit itself is excluded: 1440 / 720 is exactly 2 and keeps the scale at 1, while 2340 /
// 1080 is about 2.17 and gets 1.1.
TEST_F(HubTest, OnlyAScreenMoreThanTwiceAsTallAsWideDrawsTheBackgroundsLarger) {
  const std::pair<glm::ivec2, float> screens[] = {{{720, 1280}, 1}, {{720, 1440}, 1}, {{1080, 2340}, 1.1f}};
  for (const auto& [screen, scale] : screens) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    driver.reset();
    device.dataFolder.clear();
    // The screen must be set while no driver exists, so that the game starts with it.
    device.screen = screen;
    Open(3);
    EXPECT_FLOAT_EQ(Object::Find("Background")->scale.x, scale) << "hub";
    Do("level 4");
    Do("until window ReadyGoWindow");
    EXPECT_FLOAT_EQ(Object::Find("Background")->scale.x, scale) << "level";
  }
}

TEST_F(HubTest, ADragTurnsOnePageAtMost) {
  Open(3);
  // Each drag starts from the page where the one before it ended. The first is too short to turn
  // from page 2, the next two turn one page each, the fourth finds no page beyond 4, and the last
  // goes back by one.
  const std::pair<float, int> drags[] = {{-100, 2}, {-640, 3}, {-640, 4}, {-640, 4}, {200, 3}};
  for (const auto& [distance, page] : drags) {
    // The start leaves room for the way to go: from 680 the longest drag ends at 40, and from 200
    // the one to the right ends at 400.
    const Vec2 from{distance < 0 ? 680 : 200, 1100};
    driver->Drag(from, from + Vec2(distance, 0));
    driver->RunSeconds(1);
    EXPECT_EQ(LevelScene::Instance->selectBtnIndex, page) << distance;
  }
}

TEST_F(HubTest, TheHubGlidesToTheMainPage) {
  Open(3);
  const Ref<LevelScene> first = LevelScene::Instance;
  GameEntry::ChangeScene(ApplicationManager::LevelScene);
  // Waits for the new instance only, not for the hub to be ready, since the glide would be partly
  // or wholly over by then.
  ASSERT_TRUE(driver->RunUntil([&] { return LevelScene::Instance && LevelScene::Instance != first; }));
  const Ref<ScrollView> pages = Object::FindComponent<LevelScrollView>()->object->Get<ScrollView>();
  std::vector<float> positions;
  for (int frame = 0; frame < 60; ++frame) {
    driver->RunFrame();
    positions.push_back(pages->NormalizedPosition());
  }
  // The main page is the middle one of five.
  EXPECT_LT(positions.front(), 0.4f);
  // Sorted positions mean that the glide neither overshoots nor turns back. It ends at 0.5,
  // because page 2 of pages 0 to 4 lies at 2 / 4.
  EXPECT_TRUE(std::ranges::is_sorted(positions));
  EXPECT_FLOAT_EQ(positions.back(), 0.5f);
  EXPECT_EQ(LevelScene::Instance->selectBtnIndex, LevelScene::kHome);
}

TEST_F(HubTest, LivesInFlightCountTowardsTheLimit) {
  Open(3);
  Player().SetUserLife(4);
  Player().AddUserBoxLife("Victory");
  Player().AddUserBoxLife("Team Life");
  driver->Tap("ClickLive");
  driver->RunSeconds(1);
  // No time passes between the two taps, so the first life is still in flight at the second. 4 + 1
  // already makes the limit of 5, so the second tap must leave its life in the box. Victory, put
  // in first, is the one spent.
  driver->Tap("Use");
  driver->Tap("Use");
  driver->RunSeconds(4);
  EXPECT_EQ(Player().GetUserLife(), 5);
  EXPECT_THAT(Player().GetUserBoxLife(), ::testing::ElementsAre(::testing::Field(&BoxLife::name, "Team Life")));
}

TEST_F(HubTest, ANewPlayerTapsThroughTheFirstEpisode) {
  Start();
  Do("until control Agree");
  Do("tap Agree");
  Do("until scene GameScene");
  // What the player met, each as the level and the name, for the comparison at the end.
  std::vector<std::string> met;
  // Taps through whatever window or lesson has opened by itself.
  const auto meet = [&](const char* window, const char* way) {
    // A window that is not open is no failure: nothing is recorded and nothing tapped, so the loop
    // can ask for each one after every level.
    if (!UIManager::GetUI(window)) return;
    met.push_back(fmt::format("{} {}", Player().GetUserLevel(), window));
    Do(fmt::format("until control {}", way));
    driver->Tap(way);
    driver->RunSeconds(4);
  };

  // Stops at the first failure too, as a game stuck on some window would never reach level 20.
  while (Player().GetUserLevel() < 20 && !HasFailure()) {
    if (Do("play")["result"] == "lost") {
      Do("wait 1");
      Do("tap OnClickClose");
      Do("wait 1");
      // An ad may or may not follow a loss, so it is closed only if its button is there.
      if (FindControl("OnClickCloseAd")) driver->Tap("OnClickCloseAd");
      Do("until control Try Again");
      Do("tap Try Again");
      Do("until window ReadyGoWindow");
      continue;
    }
    Do("wait 3");
    Do("tap Continue");
    // After the first level Continue leads straight on to the next one. From level 2 on it leads
    // to the hub.
    if (Player().GetUserLevel() > 1) {
      ASSERT_TRUE(driver->RunUntil(IsHubReady));
      Do("wait 1");
      meet("SigninWindow", "OnClickSignin");
      meet("PropUnlockWindow", "OnClickClaim");
      meet("FacebookLikeWindow", "OnClickClose");
      // Leaves before anything is tapped, so that the puzzle window due at level 20 is still open
      // for the check after the loop.
      if (Player().GetUserLevel() == 20) break;
      // A missing play button means that a chest is waiting in its place. Tapping it shows a tip
      // or the chest itself, and both must be gone before PlayGame is tapped.
      if (!FindControl("PlayGame")) {
        const char* const chest = FindControl("ClickStarBox") ? "ClickStarBox" : "ClickMagicBox";
        met.push_back(fmt::format("{} {}", Player().GetUserLevel(), chest));
        driver->Tap(chest);
        driver->RunSeconds(1);
        meet("StarChestTipWindow", "OnClickClose");
        meet("LevelChestTipWindow", "OnClickClose");
        if (UIManager::GetUI("TreasureChestWindow")) {
          met.push_back(fmt::format("{} TreasureChestWindow", Player().GetUserLevel()));
          TakeChestWithoutVideo();
          driver->RunSeconds(3);
        }
      }
      Do(fmt::format("expect text Level {}", Player().GetUserSelectLevel()));
      Do("tap PlayGame");
      Do("wait 1");
      meet("PropUnlock2Window", "OnClickClose");
      Do("tap OnClickPlay");
    }
    Do("until window ReadyGoWindow");
  }
  // A subset is enough, and its order is free: the run may meet more than these, but each must
  // come at exactly this level.
  EXPECT_THAT(met,
              ::testing::IsSupersetOf({"2 ClickStarBox", "2 StarChestTipWindow", "5 SigninWindow", "7 PropUnlockWindow",
                                       "9 ClickMagicBox", "9 TreasureChestWindow", "10 PropUnlock2Window",
                                       "10 FacebookLikeWindow", "12 PropUnlockWindow", "17 PropUnlockWindow"}));
  Do("expect window PuzzleUnlockUIWindow");
  Do("expect no-errors");
}

}  // namespace
}  // namespace mirvo

#include "driver/screen.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scene_event.h"
#include "hub/level_scene_fx.h"
#include "hub/main_scene.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

using HubTest = HubDriverTest;

TEST(VersionTest, ComparesNumberByNumber) {
  EXPECT_TRUE(IsNewerVersion("1.10.0", "1.9.10"));
  EXPECT_TRUE(IsNewerVersion("2", "1.9.10"));
  EXPECT_FALSE(IsNewerVersion("1.9.10", "1.10.0"));
  EXPECT_FALSE(IsNewerVersion("1.2.0", "1.2"));
  EXPECT_FALSE(IsNewerVersion("9.x", "1.0"));
  EXPECT_FALSE(IsNewerVersion("", "1.0"));
}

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

TEST_F(HubTest, WhatIsInFlightIsCreditedOnceHoweverTheFlightEnds) {
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"landing", [] {}},
      {"scene change", [] { GameEntry::ChangeScene(ApplicationManager::LevelScene); }},
      {"pause",
       [this] {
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
      Player().SetUserLife(2);
      Player().AddUserBoxLife("Team Life");
      ASSERT_TRUE(Player().GetXianshibaoxiangOpen());
      LevelScene::Instance->ChangePage(LevelScene::kLives);
      driver->RunSeconds(1);
      driver->Tap("Use");
      LevelSceneFX::AddGold(1999, /*openRateUs=*/false);
      Player().nowStar = 3;
      LevelSceneEvent::Instance->InitLevelScene();
      driver->RunSeconds(seconds);
      if (seconds < 0.1) {
        EXPECT_EQ(Player().GetUserGold() + Player().GetUserStarBox(), 0);
      }

      end();
      driver->RunSeconds(10);
      EXPECT_EQ(Player().GetUserGold(), 1999);
      EXPECT_EQ(Player().GetUserStarBox(), 3);
      EXPECT_EQ(Player().GetUserLife(), 3);
      EXPECT_TRUE(Player().GetUserBoxLife().empty());
      EXPECT_EQ(Player().GetXianshibaoxiangYaoshiNum(), 1);
      EXPECT_EQ(Player().GetJinzhuGold(), 600);
      EXPECT_EQ(Player().GetNowWinningStreak(), 1);
    }
  }
}

TEST_F(HubTest, TheFreeRewardsShowTheirBoostersEvenBesideGold) {
  struct Case {
    int watched;
    const char* rewards;
    int icons, gold, hammers;
  };
  // The third video pays the third and the fourth rewards of the day's list.
  const Case cases[] = {
      {0, "4|2#8|50#8|150#4|1#1", 1, 0, 2},
      {1, "4|2#8|50#8|150#4|1#1", 0, 50, 0},
      {2, "4|2#8|50#8|150#4|1#1", 1, 150, 1},
  };
  const auto icons = [] {
    return std::ranges::count(LevelSceneFX::Instance->fxParent->Children(), "GivePropsUI", &Object::name);
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.watched);
    driver.reset();
    device.dataFolder.clear();
    Open(20);
    for (int video = 0; video < test.watched; ++video) Player().AddPlayVideoCountByADSWindow();
    Player().SetADSWindowRandmoReward(test.rewards);
    const int gold = Player().GetUserGold(), hammers = Player().GetUserPropByID(4);
    RewardManager::Instance->ADSReward();
    driver->RunSeconds(0.1);
    EXPECT_EQ(icons(), test.icons);
    driver->RunSeconds(5);
    EXPECT_EQ(Player().GetUserGold() - gold, test.gold);
    EXPECT_EQ(Player().GetUserPropByID(4) - hammers, test.hammers);
    EXPECT_EQ(Player().GetPlayVideoCountByADSWindow(), test.watched + 1);
  }
}

TEST_F(HubTest, OnlyAScreenMoreThanTwiceAsTallAsWideDrawsTheBackgroundsLarger) {
  const std::pair<glm::ivec2, float> screens[] = {{{720, 1280}, 1}, {{720, 1440}, 1}, {{1080, 2340}, 1.1f}};
  for (const auto& [screen, scale] : screens) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    driver.reset();
    device.dataFolder.clear();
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
  const std::pair<float, int> drags[] = {{-100, 2}, {-640, 3}, {-640, 4}, {-640, 4}, {200, 3}};
  for (const auto& [distance, page] : drags) {
    const Vec2 from{distance < 0 ? 680 : 200, 1100};
    driver->Drag(from, from + Vec2(distance, 0));
    driver->RunSeconds(1);
    EXPECT_EQ(LevelScene::Instance->selectBtnIndex, page) << distance;
  }
}

TEST_F(HubTest, LivesInFlightCountTowardsTheLimit) {
  Open(3);
  Player().SetUserLife(4);
  Player().AddUserBoxLife("Victory");
  Player().AddUserBoxLife("Team Life");
  driver->Tap("ClickLive");
  driver->RunSeconds(1);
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
  std::vector<std::string> met;
  // Taps through whatever window or lesson has opened by itself.
  const auto meet = [&](const char* window, const char* way) {
    if (!UIManager::GetUI(window)) return;
    met.push_back(fmt::format("{} {}", Player().GetUserLevel(), window));
    Do(fmt::format("until control {}", way));
    driver->Tap(way);
    driver->RunSeconds(4);
  };

  while (Player().GetUserLevel() < 20 && !HasFailure()) {
    if (Do("play")["result"] == "lost") {
      Do("wait 1");
      Do("tap OnClickClose");
      Do("wait 1");
      if (FindControl("OnClickCloseAd")) driver->Tap("OnClickCloseAd");
      Do("until control Try Again");
      Do("tap Try Again");
      Do("until window ReadyGoWindow");
      continue;
    }
    Do("wait 3");
    Do("tap Continue");
    if (Player().GetUserLevel() > 1) {
      ASSERT_TRUE(driver->RunUntil(IsHubReady));
      Do("wait 1");
      meet("SigninWindow", "OnClickSignin");
      meet("PropUnlockWindow", "OnClickClaim");
      meet("FacebookLikeWindow", "OnClickClose");
      if (Player().GetUserLevel() == 20) break;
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
  EXPECT_THAT(met,
              ::testing::IsSupersetOf({"2 ClickStarBox", "2 StarChestTipWindow", "5 SigninWindow", "7 PropUnlockWindow",
                                       "9 ClickMagicBox", "9 TreasureChestWindow", "10 PropUnlock2Window",
                                       "10 FacebookLikeWindow", "12 PropUnlockWindow", "17 PropUnlockWindow"}));
  Do("expect window PuzzleUnlockUIWindow");
  Do("expect no-errors");
}

}  // namespace
}  // namespace mirvo

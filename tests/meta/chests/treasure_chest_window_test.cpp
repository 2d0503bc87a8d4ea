#include "meta/chests/treasure_chest_window.h"

#include <map>
#include <set>

#include "driver/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

/// How often each row is drawn, over every value that the draw may take.
std::map<std::string, int> Counts(const ChestWeights& weights) {
  int sum = 0;
  for (const auto& entry : weights) sum += entry.second;
  std::map<std::string, int> counts;
  for (const auto& entry : weights) counts[entry.first] = 0;
  for (int r = 0; r < std::max(sum, 1); ++r) ++counts[TreasureChestWindow::KeyAt(weights, r)];
  return counts;
}

TEST(ChestDrawTest, TheFirstRowGetsOneChanceMoreAndTheLastOneLess) {
  struct Case {
    ChestWeights weights;
    std::map<std::string, int> counts;
  };
  const Case cases[] = {
      {{{"A1", 7}}, {{"A1", 7}}},
      {{{"A1", 0}}, {{"A1", 1}}},
      {{{"A1", 1}, {"A2", 1}, {"A3", 1}}, {{"A1", 2}, {"A2", 1}, {"A3", 0}}},
      {{{"A1", 0}, {"A2", 3}}, {{"A1", 1}, {"A2", 2}}},
      {{{"A1", 2}, {"A2", 0}, {"A3", 2}}, {{"A1", 3}, {"A2", 0}, {"A3", 1}}},
      {{{"A1", 3}, {"A2", 1}}, {{"A1", 4}, {"A2", 0}}},
      {{{"A1", 59}, {"A2", 30}, {"A3", 11}}, {{"A1", 60}, {"A2", 30}, {"A3", 10}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.weights.size());
    EXPECT_EQ(Counts(each.weights), each.counts);
  }
  Random random(3);
  EXPECT_EQ(TreasureChestWindow::GetRandomKey({}, random), "");
  EXPECT_EQ(TreasureChestWindow::GetRandomKey({{"A1", 0}, {"A2", 0}}, random), "A1");
}

/// What the player holds: boosters 1 to 6, lives at 7 and gold at 8, as the rewards are numbered.
using Holdings = std::array<int, 9>;

class ChestWindowTest : public LoneWindowTest {
 protected:
  ChestWindowTest() {
    // Room for every life that two draws may bring, so that none goes to the box.
    User().SetUserLife(1);
    before = Holdings();
  }

  static Holdings Holding() {
    Holdings held{};
    for (int id = 1; id <= 6; ++id) held[id] = User().GetUserPropByID(id);
    held[RewardObj::kLives] = User().GetUserLife();
    held[RewardObj::kGold] = User().GetUserGold();
    return held;
  }

  Holdings Gained() const {
    Holdings gained = Holding();
    for (std::size_t index = 0; index < gained.size(); ++index) gained[index] -= before[index];
    return gained;
  }

  /// What the chest has given so far, its gold owed counted as given.
  Holdings GainedOrOwed() const {
    Holdings gained = Gained();
    gained[RewardObj::kGold] += User().GetOwed(UserData::Owed::Gold);
    return gained;
  }

  /// Every gain that `draws` draws of the chest may bring.
  static std::set<Holdings> Possible(int type, int draws) {
    std::set<Holdings> gains{Holdings{}};
    for (int draw = 0; draw < draws; ++draw) {
      for (const ChestWeights& slot : TreasureChestWindow::SlotWeights(type)) {
        std::set<Holdings> more;
        for (const Holdings& gain : gains) {
          for (const auto& entry : slot) {
            Holdings next = gain;
            next[TreasureChestWindow::GetRewardID(type, entry.first)] +=
                TreasureChestWindow::GetRewardNum(type, entry.first);
            more.insert(next);
          }
        }
        gains = std::move(more);
      }
    }
    return gains;
  }

  void OpenChest(int type) {
    before = Holding();
    UIManager::OpenTreasureChest(type);
    driver->RunSeconds(1);
    Do("tap OnClickOpen");
    Do("until control Claim");
    Do("wait 0.3");
  }

  void Claim() {
    Do("tap Claim");
    Do("until no-window TreasureChestWindow");
  }

  void WatchVideo() {
    Do("tap OnClickADOpen");
    Do("until control OnClickCloseAd");
    Do("wait 5");
    Do("tap OnClickCloseAd");
  }

  Holdings before{};
};

TEST_F(ChestWindowTest, WithoutTheVideoTheCloseButtonTakesTheStarChestAndGivesTheFirstDraw) {
  Do("set UserData StarBox 47");
  OpenChest(kStarChest);
  Do("tap Claim");
  Do("until control OnClickTopClose");
  EXPECT_EQ(User().GetUserStarBox(), 27) << "the chest is taken with the draw that its cards show";
  const Holdings kept = GainedOrOwed();
  EXPECT_THAT(Possible(kStarChest, 1), ::testing::Contains(kept)) << "the first draw, its gold owed";
  Do("wait 0.3");
  Do("tap OnClickTopClose");
  Do("until no-window TreasureChestWindow");
  driver->RunSeconds(3);
  EXPECT_EQ(User().GetUserStarBox(), 27);
  EXPECT_EQ(Gained(), kept) << "its gold has landed, and nothing more";
}

TEST_F(ChestWindowTest, ClosedAtAnyFrameOfTheChestsFallItLogsNothing) {
  // The close button of the offer of a video stands while the chest is still falling, and the chest is let go of
  // before its figure has finished in that frame.
  for (int frames = 1; frames < 50; ++frames) {
    Do("set UserData StarBox 40");
    UIManager::OpenTreasureChest(kStarChest);
    driver->RunSeconds(1);
    TreasureChestWindow::Instance->InitTreasureChest(kStarChest, /*adMode=*/true);
    for (int frame = 0; frame < frames; ++frame) driver->RunFrame();
    driver->TapAt(FindControl("OnClickTopClose").value().point);
    Do("until no-window TreasureChestWindow");
    ASSERT_THAT(TakeErrors(), ::testing::IsEmpty()) << frames;
  }
}

// The video's second draw is granted in the save that takes the chest, its gold owed until it flies after Claim, so
// that a stop before then loses none of it.
TEST_F(ChestWindowTest, TheVideoGivesBothDrawsAtOnceAndTheSecondsGoldFliesOnClosing) {
  Do("set UserData StarBox 20");
  OpenChest(kLevelChest);
  Do("tap Claim");
  Do("until control OnClickADOpen");
  Do("wait 0.3");
  WatchVideo();
  EXPECT_EQ(User().GetNexMagicBoxLevel(), 20);
  Holdings granted = Gained();
  granted[RewardObj::kGold] += User().GetOwed(UserData::Owed::Gold);
  EXPECT_THAT(Possible(kLevelChest, 2), ::testing::Contains(granted)) << "both draws, the second's gold owed";
  EXPECT_THAT(Possible(kLevelChest, 1), ::testing::Not(::testing::Contains(granted)));
  EXPECT_EQ(User().GetUserStarBox(), 20) << "the level chest leaves the stars alone";

  // A second or late reward finds the chest taken.
  TreasureChestWindow::Instance->VideoCallBack();
  Do("until control Claim");
  Do("wait 0.3");
  Claim();
  TreasureChestWindow::Instance->VideoCallBack();
  driver->RunSeconds(3);
  EXPECT_EQ(User().GetNexMagicBoxLevel(), 20);
  EXPECT_EQ(Gained(), granted) << "the second draw's gold has landed, and nothing more";
  EXPECT_EQ(User().GetOwed(UserData::Owed::Gold), 0);
}

TEST_F(ChestWindowTest, TheKeyChestEndsAndPaysOnClaimWithoutAVideo) {
  const int chestLevel = User().GetNextXinshibaoxiang();
  OpenChest(kKeyChest);
  EXPECT_EQ(User().GetNextXinshibaoxiang(), chestLevel + UserData::GetXinshibaoxiangNum())
      << "taken with the draw that its cards show";
  const Holdings kept = GainedOrOwed();
  Claim();
  driver->RunSeconds(3);
  EXPECT_EQ(User().GetNextXinshibaoxiang(), chestLevel + UserData::GetXinshibaoxiangNum());
  EXPECT_THAT(Possible(kKeyChest, 1), ::testing::Contains(Gained()));
  EXPECT_EQ(Gained(), kept);
}

TEST_F(ChestWindowTest, TheGoldOfTheCardsAddsUpAndLivesBeyondTheCapGoToTheBox) {
  WriteResource("Data/GameData/ConfigStarChest.csv",
                "Key,Pos,Name,Reward,Number,Weight\nrow,card,title,reward,amount,weight\n"
                "A1,1,Gold,8,100,2\nA2,2,Gold,8,50,2\nA3,3,Lives,7,2,2\nA4,4,Gold,8,900,2\nA5,4,Gold,8,900,2\n"
                "A6,0,Gold,8,900,2\nA7,3,Lives,7,2,2\nA8,3,Lives,7,2,2\nA9,3,Lives,7,2,2\nA10,3,Lives,7,2,2\n");
  User().SetUserLife(5);
  Do("set UserData StarBox 20");
  OpenChest(kStarChest);
  Do("expect text +100");
  Do("expect text +50");
  Do("tap Claim");
  Do("until control OnClickTopClose");
  Do("wait 0.3");
  Do("tap OnClickTopClose");
  Do("until no-window TreasureChestWindow");
  EXPECT_EQ(Gained()[RewardObj::kGold], 150) << "rows of other cards are never drawn";
  EXPECT_EQ(User().GetUserLife(), 5);
  EXPECT_THAT(User().GetUserBoxLife(), ::testing::Each(::testing::Field(&BoxLife::name, "Star Chest")));
  EXPECT_EQ(User().GetUserBoxLife().size(), 2u);
}

TEST_F(ChestWindowTest, ATapSpeedsTheCardsUpUntilTheNextIsDealt) {
  UIManager::OpenTreasureChest(kKeyChest);
  driver->RunSeconds(1);
  Do("tap ClickWindow");
  EXPECT_EQ(Time::Scale(), 1) << "nothing to speed up before the chest opens";
  Do("tap OnClickOpen");
  Do("wait 0.1");
  Do("tap ClickWindow");
  EXPECT_FLOAT_EQ(Time::Scale(), 1.6f);
  Do("until control Claim");
  EXPECT_EQ(Time::Scale(), 1);
  Do("tap ClickWindow");
  EXPECT_EQ(Time::Scale(), 1) << "nor once the cards are out";
}

TEST_F(ChestWindowTest, PressingEverythingAtOnceTakesAndPaysEachChestOnce) {
  struct Case {
    int type;
    /// Video rewards arrive all along, as if each press of the video button had been watched at once.
    bool rewarded;
  };
  for (const Case each : {Case{kStarChest, false}, Case{kLevelChest, false}, Case{kKeyChest, false},
                          Case{kStarChest, true}, Case{kLevelChest, true}, Case{kKeyChest, true}}) {
    const int type = each.type;
    const bool rewarded = each.rewarded;
    SCOPED_TRACE(testing::Message() << "chest " << type << (rewarded ? " with rewards" : ""));
    Do("set UserData StarBox 45");
    User().SetUserLife(1);
    const int chestLevel = User().GetNextXinshibaoxiang(), levelChest = User().GetNexMagicBoxLevel();
    before = Holding();
    UIManager::OpenTreasureChest(type);
    const auto chestShown = [] { return std::ranges::count(OpenWindows(), "TreasureChestWindow") > 0; };
    ASSERT_TRUE(driver->RunUntil(chestShown, 5));
    // Every control that has been on screen, the window's and the video's, again and again until the chest has gone:
    // also those that have just been hidden or are shrinking away.
    std::vector<Vec2> points;
    ASSERT_TRUE(driver->RunUntil(
        [&] {
          for (const Control& control : ControlsOnScreen()) {
            if (std::ranges::find(points, control.point) == points.end()) points.push_back(control.point);
          }
          for (const Vec2 point : points) {
            driver->TapAt(point);
            if (rewarded && TreasureChestWindow::Instance) TreasureChestWindow::Instance->VideoCallBack();
          }
          return !chestShown();
        },
        90));
    driver->RunSeconds(2);
    EXPECT_EQ(Time::Scale(), 1);

    EXPECT_EQ(User().GetUserStarBox(), type == kStarChest ? 25 : 45);
    EXPECT_EQ(User().GetNexMagicBoxLevel(), levelChest + (type == kLevelChest ? 10 : 0));
    EXPECT_EQ(User().GetNextXinshibaoxiang(), chestLevel + (type == kKeyChest ? 25 : 0));
    std::set<Holdings> paid = Possible(type, 1);
    if (type != kKeyChest) paid.merge(Possible(type, 2));
    EXPECT_THAT(paid, ::testing::Contains(Gained()));
  }
}

}  // namespace
}  // namespace mirvo

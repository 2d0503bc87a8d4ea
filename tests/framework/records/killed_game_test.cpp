// The game killed at every change it makes to the disk, in the middle of what matters most: a win, the boosters placed
// as a level starts, a chest, a purchase, the restoring of a backup. Whatever reached the disk first is all that
// survives, and the game must start from it with the player's level and paid goods, and without finding anything
// damaged.
#include <array>
#include <filesystem>
#include <set>
#include <thread>

#include "board/data_manage.h"
#include "board/game_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "bot/bot.h"
#include "config/shop_tables.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/core/files.h"
#include "framework/ui/ui_manager.h"
#include "level/windows/buy_move_window.h"
#include "meta/chests/treasure_chest_window.h"
#include "platform/android_manager.h"
#include "platform/shop_type.h"
#include "profile/user_data_difficult.h"
#include "services/store_ledger.h"
#include "support/social_hub_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

/// Counts the changes to the disk and drops those from the chosen one on, as a game killed just before it would.
class DiskThatStops {
 public:
  /// `taken`, when given, is called before each change that the disk still takes and that the game's own thread makes.
  explicit DiskThatStops(int stopAt, std::function<void()> taken = {}) {
    Files::SetWriteHook(
        [this, stopAt, taken = std::move(taken), game = std::this_thread::get_id()](const std::string&) {
          const bool takes = changes_++ < stopAt;
          if (takes && taken && std::this_thread::get_id() == game) taken();
          return takes;
        });
  }
  ~DiskThatStops() { Files::SetWriteHook({}); }
  DiskThatStops(const DiskThatStops&) = delete;
  DiskThatStops& operator=(const DiskThatStops&) = delete;

  int Changes() const { return changes_; }

 private:
  std::atomic<int> changes_ = 0;
};

class KilledGameTest : public SocialHubTest {
 protected:
  static constexpr int kMostKillPoints = 40;

  /// A new player's folder, on the hub as one who has passed that level.
  void Fresh(int level) {
    driver.reset();
    fs::remove_all(device.dataFolder);
    fs::create_directory(device.dataFolder);
    OpenHub(level);
  }

  /// Runs `begin` and then `act`, first to count the changes that `act` makes, then once for each of them, killed
  /// just before it, and once after the last. After each kill the game starts again, and `check` is told the kill
  /// point and whether the whole act reached the disk. `taken` sees the game before each change of `act` that reaches
  /// the disk, on those runs that are killed.
  void AtEveryChange(const std::function<void()>& begin, const std::function<void()>& act,
                     const std::function<void(int, bool)>& check, const std::function<void()>& taken = {}) {
    begin();
    int changes = 0;
    {
      const DiskThatStops counter(std::numeric_limits<int>::max());
      act();
      changes = counter.Changes();
    }
    ASSERT_GT(changes, 0) << "The act changes nothing on the disk";
    std::set<int> points{0, changes};
    for (int point = 0; point < changes; point += std::max(1, changes / kMostKillPoints)) points.insert(point);
    for (const int point : points) {
      SCOPED_TRACE(fmt::format("killed before change {} of {}", point, changes));
      begin();
      {
        const DiskThatStops disk(point, taken);
        act();
      }
      // What the disk holds now is what the kill leaves; the start after it writes as usual.
      driver->Kill();
      TakeErrors();
      ASSERT_TRUE(driver->RunUntil(IsHubReady, 20)) << "The game does not start again";
      driver->RunSeconds(0.5);
      EXPECT_THAT(TakeErrors(), IsEmpty()) << "The start after the kill found something wrong";
      check(point, point == changes);
      if (HasFatalFailure()) return;
    }
  }
};

TEST_F(KilledGameTest, AWinKeepsTheLevelAndTheGoodsWhereverItIsCut) {
  constexpr int kPassed = 2, kGold = 500, kHammers = 3;
  AtEveryChange(
      [&] {
        Fresh(kPassed);
        Player().SetUserGold(kGold);
        Player().AddUserPropByID(2, kHammers);
        EnterLevel(*driver, kPassed + 1);
      },
      [&] {
        Bot bot(1);
        EXPECT_EQ(PlayLevel(*driver, bot).outcome, PlayOutcome::won);
        driver->RunSeconds(3);
      },
      [&](int, bool whole) {
        const int level = Player().GetUserLevel();
        EXPECT_TRUE(level == kPassed || level == kPassed + 1) << level;
        EXPECT_TRUE(!whole || level == kPassed + 1);
        EXPECT_GE(Player().GetUserGold(), kGold);
        EXPECT_GE(Player().GetUserPropByID(2), kHammers);
      });
}

// A level that the game is killed in, neither won nor lost, counts as lost for the streak as it does for the life, so
// that stopping the game before a loss keeps nothing. A win that reached the disk keeps the streak, wherever the
// killing comes.
TEST_F(KilledGameTest, ALevelLeftUndecidedEndsTheStreakAndABookedWinKeepsIt) {
  // Past the level from which wins count for the streak.
  constexpr int kPassed = 60, kStreak = 2;
  const auto begin = [&](bool difficult) {
    Fresh(kPassed);
    Do(fmt::format("set UserData NowWinningStreak {}", kStreak));
    EnterLevel(*driver, difficult ? 1 : kPassed + 1, difficult);
    ASSERT_TRUE(driver->RunUntil(IsBoardReady));
  };
  const auto oneMove = [&] {
    Bot bot(1);
    const std::optional<BoardSwap> swap = bot.ChooseSwap();
    ASSERT_TRUE(swap);
    SwapCells(*driver, swap->from, swap->to);
  };
  const auto inPlay = [&] {
    oneMove();
    driver->RunSeconds(1);
  };
  const auto atTheOffer = [&] {
    LevelManage::Instance->iMove = 1;
    oneMove();
    ASSERT_TRUE(driver->RunUntil([] { return UIManager::IsOnTop<BuyMoveWindow>(); }, 20));
  };
  const struct {
    const char* where;
    bool difficult;
    std::function<void()> play;
    int streak;
  } kills[] = {
      {"in play", false, inPlay, 0},
      {"at the offer of more moves", false, atTheOffer, 0},
      // A difficult level's loss leaves the streak, and so does a kill in one.
      {"in play on a difficult level", true, inPlay, kStreak},
  };
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.where);
    begin(kill.difficult);
    ASSERT_EQ(Player().GetUserLife(), UserData::kMaxLives - 1);
    kill.play();
    driver->Kill();
    ASSERT_TRUE(driver->RunUntil(IsHubReady, 20));
    EXPECT_EQ(Player().GetNowWinningStreak(), kill.streak);
    EXPECT_EQ(Player().GetUserLife(), UserData::kMaxLives - 1) << "the level's life stays spent";
    // That start has settled the level: the streak that later wins build is not ended again.
    Do("set UserData NowWinningStreak 3");
    driver->Kill();
    ASSERT_TRUE(driver->RunUntil(IsHubReady, 20));
    EXPECT_EQ(Player().GetNowWinningStreak(), 3);
  }

  AtEveryChange([&] { begin(false); },
                [&] {
                  Bot bot(1);
                  ASSERT_EQ(PlayLevel(*driver, bot).outcome, PlayOutcome::won);
                  driver->RunSeconds(3);
                },
                [&](int, bool whole) {
                  const bool won = Player().GetUserLevel() == kPassed + 1;
                  EXPECT_TRUE(!whole || won);
                  // A booked win keeps the streak with its own step up, which it owed in the same save; one not
                  // booked is lost.
                  if (won) {
                    EXPECT_EQ(Player().GetNowWinningStreak(), kStreak + 1);
                  } else {
                    EXPECT_EQ(Player().GetNowWinningStreak(), 0);
                  }
                });
}

// A booster picked for a level is spent once its special is on the board, and so never for nothing.
TEST_F(KilledGameTest, APickedBoosterIsSpentOnlyOnceItsSpecialIsOnTheBoardWhereverThePlacementIsCut) {
  // A level without a tutorial, whose board starts without specials.
  constexpr int kPassed = 20;
  constexpr std::array kSpecialOf{SkillType::SkillH, SkillType::SkillT, SkillType::SkillC};
  std::array<int, kSpecialOf.size()> stock{};
  /// The kinds of special on the board as the last change reached the disk, with both stripes as one kind.
  std::set<SkillType> placed;
  const auto onTheBoard = [] {
    std::set<SkillType> kinds;
    for (const Cell cell : AllCells()) {
      const Ref<Candy> item = Board().GetCandy(cell);
      if (item && item->nowSkillType != SkillType::None)
        kinds.insert(item->nowSkillType == SkillType::SkillV ? SkillType::SkillH : item->nowSkillType);
    }
    return kinds;
  };
  AtEveryChange(
      [&] {
        Fresh(kPassed);
        for (int id = 1; id <= std::ssize(stock); ++id) {
          Player().AddUserPropByID(id, 2);
          Player().SelectProp(id);
          stock[id - 1] = Player().GetUserPropByID(id);
        }
        placed.clear();
        EnterLevel(*driver, kPassed + 1);
      },
      [&] {
        ASSERT_TRUE(driver->RunUntil(IsBoardReady));
        EXPECT_EQ(onTheBoard().size(), kSpecialOf.size()) << "each picked booster is placed";
      },
      [&](int, bool whole) {
        for (int id = 1; id <= std::ssize(stock); ++id) {
          SCOPED_TRACE(fmt::format("booster {}", id));
          const int spent = stock[id - 1] - Player().GetUserPropByID(id);
          EXPECT_TRUE(spent == 0 || spent == 1) << spent;
          EXPECT_TRUE(spent == 0 || placed.contains(kSpecialOf[id - 1])) << "spent before its special was placed";
          EXPECT_TRUE(!whole || spent == 1);
        }
      },
      [&] {
        if (GameManage::Instance) placed = onTheBoard();
      });
}

// A chest is taken with its rewards, or stays with nothing given.
TEST_F(KilledGameTest, AChestIsOpenedWithItsRewardsOrNotAtAllWhereverItIsCut) {
  constexpr int kStars = 47, kStarsAfter = 27;
  /// Boosters 1 to 6, then lives and gold.
  using Holdings = std::array<int, 8>;
  const auto holding = [] {
    Holdings held{};
    for (int id = 1; id <= 6; ++id) held[id - 1] = Player().GetUserPropByID(id);
    held[6] = Player().GetUserLife();
    held[7] = Player().GetUserGold();
    return held;
  };
  Holdings before{};
  AtEveryChange(
      [&] {
        Fresh(30);
        // Room for every life that the draw may bring.
        Player().SetUserLife(1);
        Do(fmt::format("set UserData StarBox {}", kStars));
        before = holding();
        UIManager::OpenTreasureChest(kStarChest);
        driver->RunSeconds(1);
      },
      [&] { TakeChestWithoutVideo(); },
      [&](int, bool whole) {
        const Holdings now = holding();
        const int stars = Player().GetUserStarBox();
        EXPECT_TRUE(!whole || stars == kStarsAfter);
        int gained = 0;
        for (std::size_t index = 0; index < now.size(); ++index) {
          EXPECT_GE(now[index], before[index]) << index;
          gained += now[index] - before[index];
        }
        if (stars == kStarsAfter) {
          EXPECT_GT(gained, 0) << "The chest was taken without its rewards";
        } else {
          EXPECT_EQ(stars, kStars);
          EXPECT_EQ(gained, 0) << "Rewards were given and the chest kept";
        }
      });
}

// The cloud's progress replaces the device's whole or not at all.
TEST_F(KilledGameTest, RestoringABackupIsWholeOrNotAtAllWhereverItIsCut) {
  constexpr int kDeviceLevel = 12, kCloudLevel = 57;
  AtEveryChange(
      [&] {
        Fresh(kDeviceLevel);
        Player().SetUserGold(300);
        LogIn("Ann");
        nlohmann::json cloud = Backup();
        cloud.update({{"randomid", 4321}, {"level", kCloudLevel}, {"gold", 900}, {"prop3", 7}, {"nextStarBox", 9}});
        Write("Facebook/" + SocialId(), cloud);
        FacebookManager::LogoutFacebook();
        LogIn("Ann");
        ASSERT_THAT(OpenWindows(), testing::Contains("LoadArchiveWindow"));
      },
      [&] {
        Do("tap OnClickGetServerData");
        driver->RunSeconds(1);
      },
      [&](int, bool whole) {
        const bool restored = Player().GetUserLevel() == kCloudLevel;
        EXPECT_TRUE(!whole || restored);
        if (restored) {
          EXPECT_EQ(Player().GetUserGold(), 900);
          EXPECT_EQ(Player().GetUserPropByID(3), 7);
          EXPECT_EQ(Player().GetUserStarBox(), 9);
        } else {
          EXPECT_EQ(Player().GetUserLevel(), kDeviceLevel);
          EXPECT_EQ(Player().GetUserGold(), 300);
          EXPECT_EQ(Player().GetUserPropByID(3), 0);
        }
      });
}

// What the store took payment for is granted once, however the game is cut off while it hears of it.
TEST_F(KilledGameTest, APurchaseIsGrantedOnceIfItWasPaidWhereverItIsCut) {
  using Row = ConfigGameShopKey;
  int gold = 0;
  /// Whether all that the purchase set off has settled, which a disk that has stopped never lets happen.
  const auto settled = [&] {
    return driver->RunUntil([] { return UserData::Instance->GetPaidGoldOwed() == 0 && StoreLedger::Load().empty(); },
                            3);
  };
  for (const Platform platform : {Platform::Android, Platform::Ios}) {
    SCOPED_TRACE(EnumName(platform));
    device.platform = platform;
    std::set<int> outcomes;
    AtEveryChange(
        [&] {
          Fresh(30);
          gold = DataConfigGameShop::Instance->Int(Row::gold3, ConfigGameShopType::Gold);
          AndroidManager::Pay(ProductIdOf(Row::gold3), ShopType::MainShop);
          driver->RunSeconds(0.5);
        },
        [&] {
          Do("tap Buy");
          static_cast<void>(settled());
        },
        [&](int, bool whole) {
          ASSERT_TRUE(settled());
          const int granted = Player().GetUserGold();
          EXPECT_TRUE(granted == 0 || granted == gold) << granted;
          EXPECT_TRUE(!whole || granted == gold);
          outcomes.insert(granted);
          driver->Kill();
          ASSERT_TRUE(settled());
          EXPECT_EQ(Player().GetUserGold(), granted) << "A second start grants nothing more";
        });
    EXPECT_EQ(outcomes, (std::set<int>{0, gold})) << "Some kill comes before the payment, and some after";
  }
}

}  // namespace
}  // namespace mirvo

// What the hub shows flying to its counters, with the game killed at moments of the flight and started again: each
// grant ends with all that it gives, once. A win is also killed at the win window, and a chest opened again before
// its Claim, since what they give is given there, before anything flies; a win that unlocks a booster is killed at the
// window that presents it too, and that window is opened again.
#include <fmt/ranges.h>

#include <array>
#include <limits>
#include <optional>

#include "board/candy_game_manage.h"
#include "bot/bot.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/core/random.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "meta/chests/treasure_chest_window.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

/// What the grants give, as the profile holds it.
struct Counters {
  int level = 0, gold = 0, stars = 0, streak = 0, piggyGold = 0, keys = 0, lives = 0, boxLives = 0;
  /// The day of the week to claim next, and whether today's is claimed.
  int signInDay = 0, signedInToday = 0;
  /// Of the free-rewards window, today.
  int videos = 0;
  std::array<int, UserData::kBoosterCount> boosters{};
  /// Today's counts of the pet's tasks that a level's board counts, as `kBoardTasks` lists them.
  std::array<int, 5> removed{};
  /// All that is owed and not yet paid into the counters above.
  int owed = 0;

  bool operator==(const Counters&) const = default;
};

struct Field {
  std::string_view name;
  int Counters::*value;
};

constexpr PetTask kBoardTasks[] = {PetTask::Red, PetTask::Yellow, PetTask::Blue, PetTask::Green,
                                   PetTask::SpecialsFired};

constexpr Field kFields[] = {
    {"level", &Counters::level},           {"gold", &Counters::gold},
    {"stars", &Counters::stars},           {"streak", &Counters::streak},
    {"piggy bank", &Counters::piggyGold},  {"keys", &Counters::keys},
    {"lives", &Counters::lives},           {"box", &Counters::boxLives},
    {"sign-in day", &Counters::signInDay}, {"signed in today", &Counters::signedInToday},
    {"videos", &Counters::videos},         {"owed", &Counters::owed},
};

/// `into` with `sign` times each counter of `other` added.
Counters Combine(Counters into, const Counters& other, int sign) {
  for (const Field& field : kFields) into.*field.value += sign * other.*field.value;
  for (std::size_t id = 0; id < into.boosters.size(); ++id) into.boosters.at(id) += sign * other.boosters.at(id);
  for (std::size_t task = 0; task < into.removed.size(); ++task) into.removed.at(task) += sign * other.removed.at(task);
  return into;
}

Counters operator+(const Counters& sum, const Counters& more) { return Combine(sum, more, 1); }
Counters operator-(const Counters& difference, const Counters& less) { return Combine(difference, less, -1); }

void PrintTo(const Counters& counters, std::ostream* out) {
  for (const Field& field : kFields) *out << fmt::format("{} {}, ", field.name, counters.*field.value);
  *out << fmt::format("boosters {}, removed {}", counters.boosters, counters.removed);
}

Counters Snapshot() {
  const UserData& player = *UserData::Instance;
  Counters now{
      .level = player.GetUserLevel(),
      .gold = player.GetUserGold(),
      .stars = player.GetUserStarBox(),
      .streak = player.GetNowWinningStreak(),
      .piggyGold = player.GetJinzhuGold(),
      .keys = player.GetXianshibaoxiangYaoshiNum(),
      .lives = player.GetUserLife(),
      .boxLives = static_cast<int>(player.GetUserBoxLife().size()),
      .signInDay = player.GetSigninNum(),
      .signedInToday = player.GetTodaySinin(),
      .videos = player.GetPlayVideoCountByADSWindow(),
  };
  for (int id = 1; id <= UserData::kBoosterCount; ++id) now.boosters.at(id - 1) = player.GetUserPropByID(id);
  for (std::size_t task = 0; task < now.removed.size(); ++task) {
    now.removed.at(task) = player.GetTaskNumByKey(kBoardTasks[task]);
  }
  using enum UserData::Owed;
  for (const UserData::Owed what : {Gold, Stars, Streak, PiggyStars, Keys, Lives}) now.owed += player.GetOwed(what);
  return now;
}

/// What that many draws of a chest will give, from a copy of the stream that they are drawn from.
Counters Draws(int chestType, int draws) {
  Random twin = Random::Game();
  Counters gain;
  for (int draw = 0; draw < draws; ++draw) {
    for (const ChestWeights& card : TreasureChestWindow::SlotWeights(chestType)) {
      const std::string row = TreasureChestWindow::GetRandomKey(card, twin);
      const int id = TreasureChestWindow::GetRewardID(chestType, row);
      const int amount = TreasureChestWindow::GetRewardNum(chestType, row);
      if (id == RewardObj::kGold) {
        gain.gold += amount;
      } else if (id == RewardObj::kLives) {
        gain.lives += amount;
      } else {
        gain.boosters.at(id - 1) += amount;
      }
    }
  }
  return gain;
}

class GrantsInFlightTest : public HubDriverTest {
 protected:
  /// The limited-time chest collects keys there, and the piggy bank fills.
  static constexpr int kLevel = 55;

  /// Taps once the control has come to rest, and waits only for it to act: the game's buttons act a tenth of a second
  /// after they are let go.
  void Press(std::string_view what) {
    ASSERT_TRUE(driver->RunUntil([what] { return FindControl(what).has_value(); }, 10)) << what;
    driver->RunSeconds(0.3);
    driver->TapAt(FindControl(what).value().point);
    driver->RunSeconds(0.15);
  }

  /// Watches the stand-in video that the button offers until it rewards, and closes it.
  void WatchVideo(std::string_view button) {
    Press(button);
    Do("until control OnClickCloseAd");
    Do("wait 4");
    Do("tap OnClickCloseAd");
  }

  /// The level won by the bot, with 2 stars, and the win window's stars counted. With `refusedFirst` the disk is full
  /// as the win is booked, and Try Again books it once there is room.
  void Win(bool refusedFirst = false) {
    Bot bot(1);
    if (refusedFirst) {
      Do("disk full");
      // The bot sees the win that the refusal keeps from showing as a board that takes no move.
      PlayLevel(*driver, bot);
      Do("until control Try Again");
      Do("disk ok");
      Do("tap Try Again");
      TakeErrors();
    } else {
      ASSERT_EQ(PlayLevel(*driver, bot).outcome, PlayOutcome::won);
    }
    ASSERT_TRUE(driver->RunUntil([] { return FindControl("WinWindow.OnClickPlay").has_value(); }, 20));
    driver->RunSeconds(2);
  }

  /// Wins as `Win` does, and answers what the level removed, whether the profile has counted it yet or not.
  Counters WinCountingRemovals(bool refusedFirst = false) {
    const Counters start = Snapshot();
    Win(refusedFirst);
    if (HasFatalFailure()) return {};
    const CandyGameManage& board = *CandyGameManage::InstanceManage;
    const int uncounted[] = {board.removeRedCandyNumPetTask, board.removeYellowCandyNumPetTask,
                             board.removeBlueCandyNumPetTask, board.removeGreenCandyNumPetTask, board.removeSkillNum};
    const Counters counted = Snapshot();
    Counters removed;
    for (std::size_t task = 0; task < removed.removed.size(); ++task) {
      removed.removed.at(task) = counted.removed.at(task) - start.removed.at(task) + uncounted[task];
    }
    return removed;
  }

  /// The window that presents a booster, opened again on the hub and claimed: it gives nothing of its own.
  void ReopenUnlock() {
    if (std::ranges::count(OpenWindows(), "PropUnlockWindow") > 0) Press("OnClickClaim");
    Do("until no-window PropUnlockWindow");
    UIManager::OpenUIWindow("PropUnlockWindow");
    Press("OnClickClaim");
    Do("until no-window PropUnlockWindow");
  }
};

TEST_F(GrantsInFlightTest, EachGrantEndsWithAllItGivesOnceWhereverItsFlightIsKilled) {
  struct Grant {
    std::string_view name;
    /// Brings the game to the counters that the grant changes, which are taken then.
    std::function<void()> setUp;
    /// From there to the tap that starts the flights. Answers what is drawn at random on the way.
    std::function<Counters()> reach;
    /// That tap.
    std::string_view start;
    /// All is given before the tap, as a win is at the win window: a kill there must keep it too.
    bool givenBeforeStart;
    /// Beside what is drawn.
    Counters gain;
    /// The window that the flights end in, as it opens, is one more moment to kill the game at; none when empty.
    std::string_view window;
    /// Shows the grant again once it has ended, which must give nothing more.
    std::function<void()> again;
  };
  const auto nothing = [] { return Counters{}; };
  /// A win of a level whose passing unlocks a booster (its index among `boosters`), of which it gives three.
  const auto unlocking = [this](std::string_view name, int level, std::size_t booster, int stars) {
    Grant grant{name,
                [this, level] { EnterLevel(*driver, level); },
                [this] { return WinCountingRemovals(); },
                "WinWindow.OnClickPlay",
                true,
                {.level = 1, .stars = stars, .lives = 1},
                "PropUnlockWindow",
                [this] { ReopenUnlock(); }};
    grant.gain.boosters.at(booster) = 3;
    return grant;
  };
  const Grant grants[] = {
      {"a win",
       [this] { EnterLevel(*driver, kLevel); },
       [this] { return WinCountingRemovals(); },
       "WinWindow.OnClickPlay",
       true,
       {.level = 1, .stars = 2, .streak = 1, .piggyGold = 400, .keys = 1, .lives = 1}},
      {"a win whose booking the disk refused at first",
       [this] { EnterLevel(*driver, kLevel); },
       [this] { return WinCountingRemovals(/*refusedFirst=*/true); },
       "WinWindow.OnClickPlay",
       true,
       {.level = 1, .stars = 2, .streak = 1, .piggyGold = 400, .keys = 1, .lives = 1}},
      unlocking("a win that unlocks the hammer", 7, 3, 3),
      unlocking("a win that unlocks the brush", 12, 4, 2),
      {"a win with the missing star of the video",
       [this] { EnterLevel(*driver, kLevel); },
       [this] {
         const Counters removed = WinCountingRemovals();
         WatchVideo("WinWindow.OnClickAD");
         driver->RunSeconds(2);
         return removed;
       },
       "WinWindow.OnClickPlay",
       true,
       {.level = 1, .stars = 3, .streak = 1, .piggyGold = 600, .keys = 1, .lives = 1}},
      {"the first day's sign-in",
       [this] {
         Player().ClearTodySignin();
         Do("set UserData SigninNum 1");
         UIManager::OpenUIWindow("SigninWindow");
         driver->RunSeconds(1);
       },
       nothing,
       "OnClickSignin",
       false,
       {.gold = 100, .signInDay = 1, .signedInToday = 1}},
      {"the first free-rewards video",
       [this] {
         Player().SetADSWindowRandmoReward("8|50#8|100#1|1#2|1#1");
         UIManager::OpenUIWindow("ADSWindow");
         // The rest before the first video.
         Do("clock 120");
         driver->RunSeconds(1);
       },
       [this] {
         Press("OnClickFreeADS");
         Do("until control OnClickCloseAd");
         Do("wait 4");
         return Counters{};
       },
       "OnClickCloseAd",
       false,
       {.gold = 50, .videos = 1}},
      {"a star chest opened again for its video",
       [this] {
         // Room for every life that two draws may bring.
         Player().SetUserLife(1);
         Do("set UserData StarBox 20");
         UIManager::OpenTreasureChest(kStarChest);
         driver->RunSeconds(1);
       },
       [this] {
         // Both draws are yet to come, the first on Open and the second as the video rewards.
         const Counters drawn = Draws(kStarChest, 2);
         Press("OnClickOpen");
         Press("Claim");
         WatchVideo("OnClickADOpen");
         Do("until control Claim");
         return drawn;
       },
       "Claim",
       true,
       {.stars = -20}},
      {"a life from the lives box",
       [this] {
         Player().SetUserLife(2);
         Player().AddUserBoxLife("Team Life");
         LevelScene::Instance->ChangePage(LevelScene::kLives);
         driver->RunSeconds(1);
       },
       nothing,
       "Use",
       false,
       {.lives = 1, .boxLives = -1}},
  };
  /// Seconds after the start; before it, below 0; as the grant's window opens, infinite; not killed at all, none.
  constexpr double kAtItsWindow = std::numeric_limits<double>::infinity();
  const std::optional<double> kills[] = {std::nullopt, -1, 0, 0.3, 0.9, 1.5, 2.5, 4, kAtItsWindow};
  for (const Grant& grant : grants) {
    for (const std::optional<double> kill : kills) {
      const bool beforeStart = kill && *kill < 0;
      const bool atWindow = kill == kAtItsWindow;
      if ((beforeStart && !grant.givenBeforeStart) || (atWindow && grant.window.empty())) continue;
      SCOPED_TRACE(fmt::format("{}, {}", grant.name,
                               !kill         ? "not killed"
                               : beforeStart ? "killed before its start"
                               : atWindow    ? fmt::format("killed as {} opens", grant.window)
                                             : fmt::format("killed {} s after its start", *kill)));
      driver.reset();
      device.dataFolder.clear();  // For a scratch folder of its own.
      Open(kLevel - 1);
      grant.setUp();
      const Counters before = Snapshot();
      const Counters expected = grant.gain + grant.reach();
      ASSERT_FALSE(HasFatalFailure());
      if (!beforeStart) Press(grant.start);
      if (atWindow) {
        ASSERT_TRUE(driver->RunUntil([&grant] { return std::ranges::count(OpenWindows(), grant.window) > 0; }, 20));
      }
      if (kill) {
        if (!atWindow) driver->RunSeconds(std::max(*kill, 0.0));
        driver->Kill();
        ASSERT_TRUE(driver->RunUntil(IsHubReady, 20)) << "The game does not start again";
        driver->RunSeconds(1);
      } else {
        driver->RunSeconds(10);
      }
      if (grant.again) grant.again();
      EXPECT_EQ(Snapshot() - before, expected);
    }
  }
}

}  // namespace
}  // namespace mirvo

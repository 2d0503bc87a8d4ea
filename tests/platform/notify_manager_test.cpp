/*
 * Checks the reminders that are scheduled when the game is paused or quit and cancelled when it
 * comes back. The tests move the clock by hand, pause or resume, and compare the delays still to
 * run, both in the notification service and in the JSON file it keeps. Delays count from the start
 * of a stay, which is the boot in the fixture's constructor or the latest resume. Each pause
 * therefore has to be matched with the clock shifts since that moment.
 */
#include "platform/notify_manager.h"

#include <nlohmann/json.hpp>

#include "driver/screen.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "services/local_notifications.h"
#include "services/service.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kDay = 86400;

class NotifyManagerTest : public EngineTest {
 protected:
  NotifyManagerTest() {
    engine->Boot("Empty");
    RunFrames(1);
  }

  // Whole seconds, the unit of the fire times; the division drops the milliseconds.
  static std::int64_t Now() { return Clock::UtcMilliseconds() / 1000; }
  static LocalNotifications& System() { return Service<LocalNotifications>(); }

  static std::vector<std::int64_t> ScheduledFromNow() {
    std::vector<std::int64_t> delays;
    for (const Notification& each : System().Scheduled()) delays.push_back(each.fireTime - Now());
    return delays;
  }

  /// The times in the service's file, from now.
  std::vector<std::int64_t> KeptFromNow() const {
    const nlohmann::json kept =
        nlohmann::json::parse(Files::Read(device.dataFolder + "/Services/notifications.json").value_or("{}"));
    std::vector<std::int64_t> delays;
    for (const nlohmann::json& each : kept.value("scheduled", nlohmann::json::array())) {
      delays.push_back(each.at("time").get<std::int64_t>() - Now());
    }
    return delays;
  }

  void Pause(bool paused) {
    // A frame follows the change of state, so that it has been dealt with before the caller looks
    // at the schedule.
    engine->SetPaused(paused);
    RunFrames(1);
  }
};

TEST_F(NotifyManagerTest, PausingAMinuteInSchedulesTheFourRemindersLessThatMinute) {
  // A minute of play is taken off each delay: the first is 2 * 86400 - 60 = 172740 seconds.
  Clock::Shift(kMinute);
  Pause(true);
  const auto expected = ElementsAre(2 * kDay - kMinute, 4 * kDay - kMinute, 7 * kDay - kMinute, 14 * kDay - kMinute);
  EXPECT_THAT(ScheduledFromNow(), expected);
  EXPECT_THAT(KeptFromNow(), expected);

  const Notification first = System().Scheduled().front();
  EXPECT_EQ(first.title, "Zelvane Mirvo");
  EXPECT_FALSE(first.silent);
  EXPECT_EQ(first.smallIconColor, (Color{0, 0.5f, 0, 1}));
}

TEST_F(NotifyManagerTest, EachStayIsTimedFromItsOwnStartAndCancelsTheLastOnes) {
  Clock::Shift(kMinute);
  Pause(true);
  // One day is short of the first reminder at two days, so none has shown and LastOpened stays
  // empty.
  Clock::Shift(kDay);
  Pause(false);
  EXPECT_THAT(ScheduledFromNow(), IsEmpty());
  EXPECT_THAT(KeptFromNow(), IsEmpty());
  EXPECT_FALSE(System().LastOpened());

  // Counted from the resume: the first delay is 172800 - 600 = 172200. The earlier minute and the
  // day away play no part.
  Clock::Shift(10 * kMinute);
  Pause(true);
  const std::int64_t stay = 10 * kMinute;
  EXPECT_THAT(KeptFromNow(), ElementsAre(2 * kDay - stay, 4 * kDay - stay, 7 * kDay - stay, 14 * kDay - stay));
}

TEST_F(NotifyManagerTest, AReminderThatHasShownBringsTheGameBack) {
  Pause(true);
  // Five days pass the reminders of day 2 and day 4 but not that of day 7. The one reported is the
  // later of the two, whose texts are those of the second pool.
  Clock::Shift(5 * kDay);
  Pause(false);
  const std::optional<Notification> opened = System().LastOpened();
  ASSERT_TRUE(opened);
  EXPECT_THAT(opened->text, AnyOf("💎Get chest rewards! start new episode!!", "🍭Characters are exploring new episode!"));
  EXPECT_THAT(KeptFromNow(), IsEmpty());
  // The local service shows it, and says what it stands in for.
  RunSeconds(0.5);
  // Cuts off the leading emoji: the first G or C begins "Get" or "Characters", and the bytes of an
  // emoji match neither.
  const std::string shown = opened->text.substr(opened->text.find_first_of("GC"));
  EXPECT_THAT(TextsOnScreen(), Contains(shown));
  RunSeconds(5);
  EXPECT_THAT(TextsOnScreen(), Not(Contains(shown)));
}

TEST_F(NotifyManagerTest, EachReminderTakesItsTextFromEitherPoolAtItsIndex) {
  const std::array<std::array<std::string_view, 2>, 4> pools{{
      {"❤Relax in game! Challenge tons of levels!", "❤Lives are full, come back to challenge!"},
      {"💎Get chest rewards! start new episode!!", "🍭Characters are exploring new episode!"},
      {"🌟Version updated!! Time for new levels👑", "🌟Version updated!Time for new contents!"},
      {"👫Come! Your friends are waiting in game!", "🎁Lots of free props waiting for you!🎊"},
  }};
  std::array<std::set<std::string>, 4> seen;
  // Sixteen stays give both texts of a pool room to turn up. The sets drop repeats, so a size of 2
  // means that both were seen.
  for (int stay = 0; stay < 16; ++stay) {
    Pause(true);
    const std::vector<Notification> scheduled = System().Scheduled();
    ASSERT_EQ(scheduled.size(), 4);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_THAT(scheduled[k].text, AnyOf(pools[k][0], pools[k][1]));
      seen[k].insert(scheduled[k].text);
    }
    Pause(false);
  }
  for (const auto& texts : seen) EXPECT_EQ(texts.size(), 2);
}

TEST_F(NotifyManagerTest, QuittingSchedulesThemAndTheNextStartCancelsThem) {
  Clock::Shift(kMinute);
  // Destroying the engine is the quit. The file is read while no game runs, so it must have been
  // written by then.
  engine.reset();
  EXPECT_EQ(KeptFromNow().size(), 4);
  Restart();
  engine->Boot("Empty");
  RunFrames(1);
  EXPECT_THAT(KeptFromNow(), IsEmpty());
}

}  // namespace
}  // namespace mirvo

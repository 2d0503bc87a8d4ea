/*
 * Checks the window that pays daily rewards for watching videos: which reward table a player's
 * wealth leads to, how long a day's draw lasts, the rest before each video, and what is paid and
 * claimed. The day's rewards are one text, drawn by ADSWindow::GetReward and taken apart here at
 * its '#' signs. Tests set the wealth before the first draw of a day, because later changes do not
 * alter that day's text. Time is moved by clock commands, so rests and day changes take no real
 * waiting.
 */
#include <nlohmann/json.hpp>

#include "config/reward_tables.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "meta/events/ads_window.h"
#include "services/event_file.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

constexpr int kDay = 86400;

struct Wealth {
  int gold, starters, tools;
};

class ADSWindowTest : public LoneWindowTest {
 protected:
  /// Gold, and boosters of kinds 1 to 3 and 4 to 6 in all.
  static void Make(const Wealth& wealth) {
    User().SetUserGold(wealth.gold);
    // Adding the negative of what is held brings each kind to zero. The totals then rest on one
    // kind of each group, 2 and 5.
    for (int id = 1; id <= 6; ++id) User().AddUserPropByID(id, -User().GetUserPropByID(id));
    User().AddUserPropByID(2, wealth.starters);
    User().AddUserPropByID(5, wealth.tools);
  }

  /// Today's rewards drawn afresh.
  static std::string Redraw() {
    // The kept draw has to go first, or GetReward would return the same text again.
    User().DelADSWindow();
    return ADSWindow::GetReward();
  }

  // The text has five parts: the rewards of videos one and two, the two rewards of video three,
  // and the table number. So "8|50#1|1#2|1#3|1#2" comes from table 2.
  static int TableOf(std::string_view rewards) { return ParseNumber<int>(Split(rewards, '#').at(4)).value(); }

  /// Opens the window on a new install, and lets the rest before its first video run out.
  void OpenAfterTheFirstRest() {
    // Opening comes first because the rest begins only when the window asks for it; the clock then
    // passes its 120 seconds.
    Open("ADSWindow");
    Do("clock 120");
    Do("wait 0.1");
  }

  /// Watches the offered video to its end, which closes the window.
  void Watch() {
    Do("tap OnClickFreeADS");
    Do("until control OnClickCloseAd");
    Do("wait 4");
    Do("tap OnClickCloseAd");
    Do("until no-window ADSWindow");
  }

  /// The free-rewards events sent so far.
  static std::vector<std::string> Events() {
    std::vector<std::string> events;
    // A file that cannot be read counts as empty, which gives no events.
    const std::string lines = Files::Read(EventFile("analytics").Path()).value_or("");
    for (const std::string_view line : Split(lines, '\n')) {
      // Each line is a JSON object of its own. Filtering by text first also keeps the empty piece
      // after the last line break away from the parser, which would throw on it.
      if (line.find("FreeRewards") != std::string_view::npos)
        events.emplace_back(nlohmann::json::parse(line).at("event").get<std::string>());
    }
    return events;
  }
};

/// The rows of a table for one video, as the day's text writes their rewards.
std::set<std::string> Candidates(int table, int video) {
  std::set<std::string> rewards;
  for (const DataConfigADSWindow::Row& row : DataConfigADSWindow::Instance->Rows()) {
    using enum ConfigADSWindowType;
    if (row.Int(pos) != video || row[type] != fmt::format("type{}", table)) continue;
    // Videos one and two pay one reward, the third pays two. The pair is joined by '#', just as
    // the test below joins parts 2 and 3 of the day's text.
    rewards.insert(video < 3 ? fmt::format("{}|{}", row[id1], row[num1])
                             : fmt::format("{}|{}#{}|{}", row[id1], row[num1], row[id2], row[num2]));
  }
  return rewards;
}

TEST_F(ADSWindowTest, TheTableFollowsWealthAndEachVideosRewardComesFromItsRowsAtRandom) {
  struct Case {
    Wealth wealth;
    int table;
  };
  // Each case sits at an edge. With 999 gold the table is 1 however many boosters there are; with
  // enough gold, 9 tools lead to table 2, and 9 starters with 10 tools to table 3.
  for (const Case& each : {Case{{999, 50, 50}, 1}, Case{{1000, 50, 9}, 2}, Case{{5000, 9, 10}, 3}}) {
    SCOPED_TRACE(each.table);
    Make(each.wealth);
    std::array<std::set<std::string>, 3> drawn;
    // Forty draws give every row a fair chance to turn up. The sets must be equal, so a row never
    // drawn fails the test as surely as a reward from outside the table.
    for (int day = 0; day < 40; ++day) {
      const std::string rewards = Redraw();
      const std::vector<std::string_view> parts = Split(rewards, '#');
      ASSERT_EQ(parts.size(), 5) << rewards;
      EXPECT_EQ(TableOf(rewards), each.table);
      drawn[0].emplace(parts[0]);
      drawn[1].emplace(parts[1]);
      drawn[2].insert(fmt::format("{}#{}", parts[2], parts[3]));
    }
    for (int video = 1; video <= 3; ++video) EXPECT_EQ(drawn[video - 1], Candidates(each.table, video));
  }
}

TEST_F(ADSWindowTest, APlayerRichInEverythingGetsTheSecondOrThirdTableHalfTheTime) {
  // Gold at 1000 and both booster groups at 10 are just enough to count as rich in everything.
  Make({1000, 10, 10});
  std::map<int, int> tables;
  for (int draw = 0; draw < 400; ++draw) ++tables[ADSWindow::RewardTableOf(User())];
  // Two entries, both checked below, mean that table 1 was never chosen.
  EXPECT_EQ(tables.size(), 2);
  // For 400 even draws the standard deviation is 10, so a margin of 40 is four deviations, from
  // 160 to 240.
  EXPECT_NEAR(tables[2], 200, 40);
  EXPECT_NEAR(tables[3], 200, 40);
}

TEST_F(ADSWindowTest, TheRewardsOfADayAreDrawnOnceSurviveARestartAndANewDayDrawsAgain) {
  Make({0, 0, 0});
  const std::string today = ADSWindow::GetReward();
  EXPECT_EQ(TableOf(today), 1);
  // This wealth leads to table 3, so the kept text can be told from a new draw, and the next day's
  // draw shows that wealth is looked at again.
  Make({5000, 0, 20});
  EXPECT_EQ(ADSWindow::GetReward(), today) << "growing rich changes nothing until tomorrow";

  Do("kill");
  EXPECT_EQ(ADSWindow::GetReward(), today);
  Open("ADSWindow");
  const std::vector<std::string_view> rewards = Split(today, '#');
  // Only the first four parts are rewards; the fifth is the table number and has no amount after a
  // '|'.
  for (const std::string_view reward : std::span(rewards).first(std::min<std::size_t>(rewards.size(), 4)))
    Do(fmt::format("expect text +{}", Split(reward, '|').at(1)));

  Do(fmt::format("clock {}", kDay));
  EXPECT_EQ(TableOf(ADSWindow::GetReward()), 3) << "a new day, a new draw";
}

TEST_F(ADSWindowTest, AVideoThatEndsOnTheNextDayPaysTheFirstRewardOfThatDay) {
  Make({0, 0, 0});
  OpenAfterTheFirstRest();
  Do("tap OnClickFreeADS");
  Do("until control OnClickCloseAd");
  // The day changes while the video is still playing, between the tap that starts it and the one
  // that closes it.
  Do(fmt::format("clock {}", kDay));
  Do("wait 4");
  Do("tap OnClickCloseAd");
  Do("until no-window ADSWindow");
  const std::string today = ADSWindow::GetReward();
  const std::string_view first = Split(today, '#').at(0);
  // Make left no gold, so the whole balance must be the new day's first reward.
  EXPECT_EQ(User().GetUserGold(), ParseNumber<int>(Split(first, '|').at(1)).value());
  // The video counts for the new day, which therefore stands at one.
  EXPECT_EQ(User().GetPlayVideoCountByADSWindow(), 1);
}

TEST_F(ADSWindowTest, OnANewInstallTheFirstVideoRestsFromTheFirstAskingAndLaterDaysOfferItAtOnce) {
  Make({0, 0, 0});
  Open("ADSWindow");
  Do("expect no-control OnClickFreeADS");
  EXPECT_THAT(TextsOnScreen(), Contains(StartsWith("01:5"))) << "the rest begins as the window first asks for it";
  // Closed and opened again, the window goes on with the same rest.
  Do("close ADSWindow");
  Do("clock 100");
  Open("ADSWindow");
  Do("expect no-control OnClickFreeADS");
  // Of the 120 seconds, 100 have passed with the window closed, so just under 20 are left.
  EXPECT_THAT(TextsOnScreen(), Contains(StartsWith("00:1")));
  Do("clock 20");
  Do("wait 0.1");
  Do("expect control OnClickFreeADS");
  Do("expect no-text Claimed");
  Watch();
  EXPECT_EQ(User().GetPlayVideoCountByADSWindow(), 1);

  // A day later the count of watched videos starts afresh, yet the first video no longer has a
  // rest before it.
  Do(fmt::format("clock {}", kDay));
  Open("ADSWindow");
  Do("expect control OnClickFreeADS");
  EXPECT_THAT(TextsOnScreen(), Not(Contains(StartsWith("0")))) << "no rest before the first video of a later day";
}

TEST_F(ADSWindowTest, EachVideoWaitsForTheRestAfterTheLastAndAfterTheThirdAllAreClaimed) {
  Make({0, 0, 0});
  // The text is kept in a variable because the parts split from it are views into it.
  const std::string drawn = ADSWindow::GetReward();
  const std::vector<std::string_view> rewards = Split(drawn, '#');
  const int gold = User().GetUserGold();
  OpenAfterTheFirstRest();
  Do("expect no-text Claimed");
  Watch();
  EXPECT_EQ(User().GetUserGold(), gold + ParseNumber<int>(Split(rewards[0], '|')[1]).value());

  // Each pass begins with that many videos watched and ends by watching one more, so the loop
  // leads to three.
  for (const int watched : {1, 2}) {
    SCOPED_TRACE(watched);
    Open("ADSWindow");
    EXPECT_EQ(std::ranges::count(TextsOnScreen(), "Claimed"), watched);
    Do("expect no-control OnClickFreeADS");
    EXPECT_THAT(TextsOnScreen(), Contains(StartsWith("01:5"))) << "the rest of two minutes counts down";
    // The rest is passed in two steps, 100 and 20 seconds, to see the button still missing shortly
    // before the end.
    Do("clock 100");
    Do("wait 0.1");
    Do("expect no-control OnClickFreeADS");
    EXPECT_THAT(TextsOnScreen(), Contains(StartsWith("00:1")));
    Do("clock 20");
    Do("wait 0.1");
    EXPECT_THAT(TextsOnScreen(), Not(Contains(StartsWith("00:")))) << "the rest is over";
    Watch();
  }
  EXPECT_EQ(User().GetPlayVideoCountByADSWindow(), 3);

  Open("ADSWindow");
  EXPECT_EQ(std::ranges::count(TextsOnScreen(), "Claimed"), 3);
  Do("expect no-control OnClickFreeADS");
  // Longer than a whole rest, which shows that the button stays away because all three are claimed
  // and not because a rest is running.
  Do("clock 200");
  Do("wait 0.1");
  Do("expect no-control OnClickFreeADS");
  // Other free-rewards events may be in the file as well, so only these three are required, in no
  // set order.
  EXPECT_THAT(Events(), ::testing::IsSupersetOf({"Ad_Reward_FreeRewards1_Click", "Ad_Reward_FreeRewards2_Click",
                                                 "Ad_Reward_FreeRewards3_Click"}));
}

}  // namespace
}  // namespace mirvo

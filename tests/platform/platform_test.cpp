/*
 * Checks remote switches, analytics and attribution events, the cloud log's time and the
 * advertisement rules against local or scripted services. Each run begins with Restart, may swap
 * in a service of the test's own, then boots and steps frames. Events end as JSON lines in a file
 * for each service, which Take reads and removes, so a test sees what came since its last look.
 * Records outlast a restart, and the tests of daily counts and one-time events build on that.
 * Answers given on another thread take effect in a later frame, hence the frames run after them.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/background_work.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/aliyun_log.h"
#include "platform/remote_config.h"
#include "profile/user_data.h"
#include "services/ad_mediation.h"
#include "services/event_file.h"
#include "services/remote_values.h"
#include "services/service.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Event = Firebase_EventName;
using Key = Firebase_RemoteConfig;

/// A back end that answers when the test says so. Every key it holds has the value "off".
struct ScriptedValues final : RemoteValues {
  // Keeps the answer without giving it, so the test decides when it comes. Until the game asks,
  // the function is empty, which tests use to tell that nothing was asked. The same goes for
  // Fetch.
  void CheckDependencies(std::function<void(DependencyStatus)> answer) override { checked = std::move(answer); }
  void Fetch(std::function<void(FetchResult)> answer) override { fetched = std::move(answer); }
  // False even after a successful fetch, and the values are taken over all the same: the game must
  // not hinge on this answer.
  bool Activate() override { return false; }
  std::vector<std::string> Keys() const override { return keys; }
  std::string Value(std::string_view) const override { return "off"; }

  std::function<void(DependencyStatus)> checked;
  std::function<void(FetchResult)> fetched;
  // A test may replace the list, but before it answers the fetch, since the values are taken over
  // in the frame after that.
  std::vector<std::string> keys{"Ads_Inter_QuitLv"};
};

/// Always has a video and an interstitial, and shows them until the test reports on them.
struct ReadyAds final : AdMediation {
  std::string Version() const override { return "ready"; }
  void SetAdaptersDebug(bool) override {}
  bool ValidateIntegration() const override { return true; }
  // The listener is the way back into the game: tests call it in place of a real advertisement's
  // progress.
  void Init(std::string_view, Callback<AdEvent> listener) override { report = std::move(listener); }
  bool IsNetworkReachable() const override { return true; }
  void ShouldTrackNetworkState(bool) override {}
  void OnApplicationPause(bool) override {}
  bool IsRewardedVideoAvailable() const override { return true; }
  void ShowRewardedVideo(std::string_view) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return true; }
  void ShowInterstitial(std::string_view) override { ++interstitials; }

  Callback<AdEvent> report;
  int interstitials = 0;
};

class PlatformTest : public EngineTest {
 protected:
  /// A new run in which the local back end has answered.
  void StartLocal(std::unique_ptr<AdMediation> ads = nullptr) {
    // The order matters: the launch records and the service must be in place before the boot that
    // uses them. The wait lets the local back end finish its work in the background, and the last
    // frame takes over what it answered.
    Restart();
    SkipLaunchEvents();
    if (ads) UseService<AdMediation>(std::move(ads));
    engine->Boot("Empty");
    RunFrames(1);
    ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    RunFrames(1);
  }

  /// A new run that waits for the dependency check.
  ScriptedValues& StartScripted() {
    Restart();
    SkipLaunchEvents();
    UseService<RemoteValues>(std::make_unique<ScriptedValues>());
    engine->Boot("Empty");
    RunFrames(1);
    // The cast holds because the service was put in just above. The reference is good until the
    // next Restart, so a test asks for a new one with each run.
    return static_cast<ScriptedValues&>(Service<RemoteValues>());
  }

  /// What a service has received since the last call: each event's values, but for the time, in the order of their
  /// keys.
  static std::vector<std::string> Take(std::string_view service) {
    const std::string path = EventFile(service).Path();
    const std::string lines = Files::Read(path).value_or("");
    // Removing the file is what limits the next call to newer events. Without it each list would
    // repeat the earlier ones.
    std::filesystem::remove(path);
    std::vector<std::string> events;
    for (const std::string_view line : Words(lines)) {
      nlohmann::json event = nlohmann::json::parse(line);
      EXPECT_GE(event.at("time"), kClockAtStart);
      // The time differs from event to event, so it is checked against the start of the clock and
      // then left out of the text to compare.
      event.erase("time");
      std::vector<std::string> values;
      // The JSON object sorts its keys by name, so the order of the values does not depend on how
      // the sender added them. A text value loses its quotes and a number has none: 4.99 stays
      // 4.99.
      for (const nlohmann::json& value : event) values.push_back(ReplaceAll(value.dump(), "\"", ""));
      events.push_back(Join(values, " "));
    }
    return events;
  }

  /// Of a player who has started the game before, so that its start sends none of the events of a first launch.
  static void SkipLaunchEvents() {
    // False stands for "no longer the first time". It must be stored before the boot, which is
    // when the launch events are decided on.
    RecordManager::SaveRecord("UserData", "Launch_User", false);
    RecordManager::SaveRecord("UserData", "LoadingStart_Newuser", false);
  }

  static bool IsOn(Key key) { return RemoteConfig::Instance->RemoteConfigAdsIsEnable(key); }

  /// A new run whose advertisements are always ready.
  ReadyAds& StartWithAds() {
    StartLocal(std::make_unique<ReadyAds>());
    // Throws away what the start itself sent, so that the test counts from here.
    Take("analytics");
    Take("attribution");
    return static_cast<ReadyAds&>(Service<AdMediation>());
  }

  /// Watches a video to its end.
  static void Watch(EMAdLocaltion placement) {
    AdsSdkMgr::Instance->ShowRewardVideo(placement);
    auto& ads = static_cast<ReadyAds&>(Service<AdMediation>());
    // The reward is reported before the closing, as both belong to one video watched to its end.
    ads.report(AdEvent::RewardedVideoRewarded);
    ads.report(AdEvent::RewardedVideoClosed);
  }
};

TEST_F(PlatformTest, ASwitchIsOffForAnyDeliveredTextButTrue) {
  // Empty text counts as nothing delivered and leaves the switch at its default, on. The
  // comparison minds case: "True" turns it off just as "1" does.
  for (const auto& [text, on] :
       {std::pair{"", true}, {"true", true}, {"True", false}, {"1", false}, {"false", false}}) {
    OverrideSetting("remote_config.Ads_Inter_LoseLv", text);
    StartLocal();
    EXPECT_EQ(IsOn(Key::Ads_Inter_LoseLv), on) << text;
    EXPECT_EQ(RemoteConfig::Instance->RemoteConfigConfiguration(Key::Ads_Inter_LoseLv), text);
  }
}

TEST_F(PlatformTest, OnlyAndroidHearsOfANewVersion) {
  OverrideSetting("remote_config.Build_new", "1.2.0");
  // The same setting is delivered on both platforms; on iOS it reads as empty.
  for (const auto& [platform, version] : {std::pair{Platform::Android, "1.2.0"}, {Platform::Ios, ""}}) {
    device.platform = platform;
    StartLocal();
    EXPECT_EQ(RemoteConfig::Instance->GetRemoteConfigVersion(), version);
  }
}

TEST_F(PlatformTest, DefaultsHoldUntilAFetchSucceeds) {
  using enum FetchResult::Status;
  // Each status gets a run of its own, so an earlier one leaves no values behind. Three of them
  // keep the default, and Success alone lets the "off" of the back end through.
  for (const FetchResult::Status status : {Pending, Throttled, Error, Success}) {
    ScriptedValues& backEnd = StartScripted();
    EXPECT_TRUE(IsOn(Key::Ads_Inter_QuitLv));
    backEnd.checked(DependencyStatus::Available);
    backEnd.fetched({.status = status});
    EXPECT_TRUE(IsOn(Key::Ads_Inter_QuitLv)) << "The values are taken over in a frame, not on the answering thread";
    RunFrames(1);
    EXPECT_EQ(IsOn(Key::Ads_Inter_QuitLv), status != Success);
  }
}

TEST_F(PlatformTest, UnknownKeysAreIgnoredAndARepeatedOneIsAnError) {
  ScriptedValues& backEnd = StartScripted();
  // The valid key stands last on purpose: it is still taken over, so neither an unknown name nor
  // the error about the repeated one ends the loop. "Max" is a name in the enum but no switch to
  // deliver, and so it keeps its default.
  backEnd.keys = {"Other", "Max", "Build_new", "Build_new", "Ads_Inter_QuitLv"};
  backEnd.checked(DependencyStatus::Available);
  // The default result counts as a success, as the switch turned off below shows.
  backEnd.fetched({});
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre("RemoteConfig::GetTargetValue(): 存在相同开关"));
  EXPECT_TRUE(IsOn(Key::Max));
  EXPECT_FALSE(IsOn(Key::Ads_Inter_QuitLv));
}

TEST_F(PlatformTest, AnswersMayComeAfterTheComponentIsGone) {
  ScriptedValues& backEnd = StartScripted();
  // Leaves an event waiting for the back end, so that the late answer finds something to send if
  // the component's state were still in use.
  Report(Event::UserOpen_New);
  RemoteConfig::Instance->object->Destroy();
  RunFrames(1);
  // Both answers were handed out by a component that has since been destroyed. Calling them must
  // neither crash nor send the waiting event.
  backEnd.checked(DependencyStatus::Available);
  backEnd.fetched({});
  RunFrames(1);
  EXPECT_THAT(Take("analytics"), IsEmpty());
}

TEST_F(PlatformTest, EventsCarryTheParameterOfTheirKind) {
  StartLocal();
  // The parameter is shaped by the kind of event: 12 becomes level_12 and 3 becomes type_3.
  // GiftRush_Claim drops the number it is given. StartLevel without its number is not sent and
  // leaves the one error.
  Report(Event::WinLevel, 12);
  Report(Event::GiftRush_Go, 3);
  Report(Event::GiftRush_Claim, 3);
  Report(Event::New_1_Finish);
  Report(Event::UserOpen_New);
  Report(Event::StartLevel);
  EXPECT_THAT(Take("analytics"), ElementsAre("WinLevel level_name level_12", "GiftRush_Go GiftRush_Go type_3",
                                             "GiftRush_Claim", "New_1_Finish", "UserOpen_New"));
  EXPECT_THAT(TakeErrors(), ElementsAre("-----------缺少参数"));
}

TEST_F(PlatformTest, FirstRunEventsWaitForTheBackEndAndGoOutOneAFrame) {
  ScriptedValues& backEnd = StartScripted();
  // Of the five reports, StartLevel and Launch are not events of a first run. They are dropped
  // while the back end is not ready, and the later frames show that they do not come after it
  // either.
  Report(Event::StartLevel, 1);
  Report(Event::UserOpen_New);
  Report(Event::Launch);
  RemoteConfig::Instance->FirebaseAnalyLogEvent_New("OpenDay2");
  Report(Event::ATT_NotToTrack);
  RunFrames(3);
  EXPECT_THAT(Take("analytics"), IsEmpty());

  backEnd.checked(DependencyStatus::Available);
  // One frame and one event at a time, in the order in which they were reported.
  for (const char* name : {"UserOpen_New", "OpenDay2", "ATT_NotToTrack"}) {
    RunFrames(1);
    EXPECT_THAT(Take("analytics"), ElementsAre(name));
  }
  RunFrames(3);
  EXPECT_THAT(Take("analytics"), IsEmpty());
  // True is the fallback here, so an absent record passes too; a stored false would fail.
  EXPECT_TRUE(RecordManager::GetBoolRecord("UserData", "OpenDay2", true));
}

TEST_F(PlatformTest, WithoutItsDependenciesNothingIsFetchedOrSent) {
  ScriptedValues& backEnd = StartScripted();
  // One event before the answer and one after it: neither the waiting one nor the later one may go
  // out.
  Report(Event::UserOpen_New);
  backEnd.checked(DependencyStatus::Unavailable);
  Report(Event::Launch);
  RunFrames(3);
  EXPECT_THAT(TakeErrors(), ElementsAre("Could not resolve all Firebase dependencies: Unavailable"));
  EXPECT_FALSE(backEnd.fetched);
  EXPECT_THAT(Take("analytics"), IsEmpty());
}

TEST_F(PlatformTest, TheEditorLeavesTheBackEndAlone) {
  device.platform = Platform::Editor;
  // An empty function means that the dependency check was not even asked for.
  EXPECT_FALSE(StartScripted().checked);
}

TEST_F(PlatformTest, OneTimeEventsAreSentOnceAnInstall) {
  // Two calls in each of two runs make four chances for each event. The file is read once at the
  // end, so it covers both runs, and one line for each event shows that the mark lasts beyond a
  // restart.
  for (int run = 0; run < 2; ++run) {
    StartLocal();
    for (int call = 0; call < 2; ++call) {
      RemoteConfig::Instance->FirebaseAnalyLogEvent_New("OpenDay2");
      ReportOnce(Event::New_22_Finish);
    }
  }
  EXPECT_THAT(Take("analytics"), ElementsAre("OpenDay2", "New_22_Finish"));
}

TEST_F(PlatformTest, EveryStartIsReportedAndTheFirstOnceAnInstall) {
  for (int run = 0; run < 2; ++run) {
    // Starts without StartLocal, which would store the launch records and so hide the very events
    // looked for here.
    Restart();
    engine->Boot("Empty");
    RunFrames(1);
    ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    // Events held for the back end go out one a frame, so several frames are needed to empty the
    // queue.
    RunFrames(10);
  }
  EXPECT_THAT(Take("attribution"), ElementsAre("runevt", "runusr", "runevt"));
  // The launch goes before the back end is ready, which only the events of a first run wait for.
  EXPECT_THAT(Take("analytics"), ElementsAre("UserOpen_New", "UserSignUp_New", "UserLogin_New", "LoadingStart_Newuser",
                                             "LoadingEnd_Newuser"));
}

TEST_F(PlatformTest, OnlyThePurchaseEventCarriesRevenue) {
  EXPECT_THROW(AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::IAP_User), std::out_of_range);
  // The token is set before the run that is to use it. Both events below are given 4.99, but the
  // one for gold1 arrives as its bare token.
  OverrideSetting("attribution_tokens.IAP_gold1", "abc123");
  StartLocal();
  Take("attribution");
  AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::IAP_Event, 4.99f);
  AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::IAP_gold1, 4.99f);
  EXPECT_THAT(Take("attribution"), ElementsAre("USD 4.99 iapevt", "abc123"));
}

TEST_F(PlatformTest, AnEventThatCannotBeKeptDoesNotInterruptItsSender) {
  StartLocal();
  // A folder in the place of the file makes it impossible to open for writing. The path must still
  // be free for this, and a start with the launch events skipped writes nothing there.
  std::filesystem::create_directories(EventFile("analytics").Path());
  EXPECT_NO_THROW(Report(Event::Launch));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("analytics.jsonl")));
}

TEST_F(PlatformTest, TheCloudLogRoundsAHalfSecondToEven) {
  // From a clock at 1709802000 the four times end in 0.5, 1.0, 1.5 and 2.0. To even, 0.5 goes down
  // to 0 and 1.5 goes up to 2; rounding halves up would give 1 at the first step.
  for (const char* expected : {"1709802000", "1709802001", "1709802002", "1709802002"}) {
    Clock::Shift(0.5);
    EXPECT_EQ(AliyunLog::GetNowTime(), expected);
  }
}

TEST_F(PlatformTest, TheThirdFifthAndSeventhVideoOfADayAndItsFirstAreReported) {
  // The rows run in order and build on each other, since the count of the day decides what is
  // sent. The first video adds "vidusr", and the fifth sends two tokens beyond the usual one.
  const struct {
    int video;
    std::vector<std::string> analytics;
    std::vector<std::string> attribution;
  } cases[] = {
      {1, {"RewardAds_Event"}, {"videvt", "vidusr"}},
      {2, {"RewardAds_Event"}, {"videvt"}},
      {3, {"Reward3", "RewardAds_Event"}, {"rew03e", "videvt"}},
      {4, {"RewardAds_Event"}, {"videvt"}},
      {5, {"Reward5", "RewardAds_Event"}, {"rew05e", "vid05e", "videvt"}},
      {6, {"RewardAds_Event"}, {"videvt"}},
      {7, {"Reward7", "RewardAds_Event"}, {"rew07e", "videvt"}},
      {8, {"RewardAds_Event"}, {"videvt"}},
      {9, {"RewardAds_Event"}, {"videvt"}},
  };
  StartWithAds();
  // The second day must repeat the whole table from video 1, though the game is not restarted in
  // between.
  for (const int day : {1, 2}) {
    for (const auto& [video, analytics, attribution] : cases) {
      SCOPED_TRACE(fmt::format("video {} of day {}", video, day));
      Watch(EMAdLocaltion::freelife);
      std::vector<std::string> rewards;
      // Analytics is narrowed to names that begin with "Reward", as a video sends others too. The
      // attribution list is compared whole.
      for (const std::string& event : Take("analytics")) {
        if (event.starts_with("Reward")) rewards.push_back(event);
      }
      EXPECT_EQ(rewards, analytics);
      EXPECT_EQ(Take("attribution"), attribution);
      // The day is part of the record's name, which is how the count starts again from nought
      // without being reset.
      EXPECT_EQ(RecordManager::GetIntRecord("UserData", "ShowVideoNum" + ApplicationManager::GetNowTime_Day(), 0),
                video);
    }
    Clock::Shift(kSecondsPerDay);
  }
}

TEST_F(PlatformTest, AVideoAtNoPlacementOfRewardsIsCountedAndLoggedAsUnknown) {
  StartWithAds();
  // An unknown placement costs an error for each video but is not refused: both are counted, which
  // makes the 2 below.
  for (const auto placement : {EMAdLocaltion::none, EMAdLocaltion::InterstitialWin}) {
    Watch(placement);
    EXPECT_THAT(TakeErrors(), ElementsAre("未知广告播放位置" + std::string(EnumName(placement))));
  }
  EXPECT_EQ(RecordManager::GetIntRecord("UserData", "ShowVideoNum" + ApplicationManager::GetNowTime_Day(), 0), 2);
}

TEST_F(PlatformTest, InterstitialsKeepToTheirSwitchChanceDailyCapAndLowestLevel) {
  // Each row sets the two remote values and a level, makes a number of offers and bounds how many
  // may be shown. With "100_3_1" the chance is 100, the cap 3 and the lowest level 1, so 3 of 10
  // offers show. Without limits the defaults hold: 20 a day from level 9. Two parts, as in
  // "100_2", leave the defaults in force, while a fourth part is ignored.
  const struct {
    std::string_view on;
    std::string_view limits;
    int levelToPlay;
    int offers;
    // Equal where the outcome is settled. In the last row 200 offers at 30 in 100 give about 60,
    // plus the sure first one: 61, with 20 to either side. A chance of 0 still shows that first
    // one, but a cap of 0 does not.
    int fewest, most;
  } cases[] = {
      {"", "", 9, 25, 20, 20},
      {"", "", 8, 5, 0, 0},
      {"false", "", 9, 5, 0, 0},
      {"", "100_2", 9, 25, 20, 20},
      {"", "100_3_1", 1, 10, 3, 3},
      {"", "50_3_1", 1, 30, 3, 3},
      {"", "0_5_1", 1, 10, 1, 1},
      {"", "100_0_1", 1, 5, 0, 0},
      {"", "100_5_x", 1, 5, 0, 0},
      {"", "100_5_12", 11, 5, 0, 0},
      {"", "100_5_12_1", 12, 10, 5, 5},
      // The first of the day is always shown, and about 30 in 100 of the others.
      {"", "30_1000_1", 1, 201, 41, 81},
  };
  // The shift grows with each row, so the rows fall on different days whether or not a restart
  // puts the clock back.
  int days = 0;
  for (const auto& [on, limits, levelToPlay, offers, fewest, most] : cases) {
    SCOPED_TRACE(fmt::format("\"{}\" \"{}\" at level {}", on, limits, levelToPlay));
    OverrideSetting("remote_config.Ads_Inter_FinishLv", std::string(on));
    OverrideSetting("remote_config.Ads_Inter_FinishLvRate", std::string(limits));
    const ReadyAds& ads = StartWithAds();
    // Each on a day of its own, since the counts are kept across runs.
    Clock::Shift(++days * kSecondsPerDay);
    // The level to play is one above the level stored, so 8 is set to play level 9.
    UserData::Instance->SetUserLevel(levelToPlay - 1);
    ASSERT_EQ(UserData::Instance->GetUserSelectLevel(), levelToPlay);
    for (int offer = 0; offer < offers; ++offer) AdsSdkMgr::Instance->OfferInterstitial(EMAdLocaltion::InterstitialWin);
    EXPECT_GE(ads.interstitials, fewest);
    EXPECT_LE(ads.interstitials, most);
    // The count kept for the day and the events sent must both agree with what the service was
    // asked to show, including in the row that rests on chance.
    EXPECT_EQ(RecordManager::GetIntRecord("UserData", "showConut_win" + ApplicationManager::GetNowTime_Day(), 0),
              ads.interstitials);
    EXPECT_EQ(std::ranges::count(Take("analytics"), "Ad_Inter_LvWin_Show"), ads.interstitials);
  }
}

TEST_F(PlatformTest, EachMomentHasADailyCapOfItsOwnAndAPlayerWithoutAdsSeesNone) {
  OverrideSetting("remote_config.Ads_Inter_FinishLvRate", "100_2_1");
  OverrideSetting("remote_config.Ads_Inter_LoseLvRate", "100_1_1");
  const ReadyAds& ads = StartWithAds();
  // Makes level 9 the one to play, the lowest that the defaults allow. The quit offers below
  // depend on it, since no limits are set for them.
  UserData::Instance->SetUserLevel(8);
  // Answers with the difference, since the service's count runs on through the whole test.
  const auto offer = [&ads](EMAdLocaltion placement, int times) {
    const int before = ads.interstitials;
    for (int time = 0; time < times; ++time) AdsSdkMgr::Instance->OfferInterstitial(placement);
    return ads.interstitials - before;
  };
  EXPECT_EQ(offer(EMAdLocaltion::InterstitialWin, 4), 2);
  EXPECT_EQ(offer(EMAdLocaltion::InterstitialFail, 4), 1);
  EXPECT_EQ(offer(EMAdLocaltion::InterstitialQuit, 4), 4) << "not limited but by the defaults";
  Clock::Shift(kSecondsPerDay);
  EXPECT_EQ(offer(EMAdLocaltion::InterstitialWin, 4), 2) << "the next day";
  // The cap for a failed level is fresh on this new day, so the nought comes from the purchase and
  // not from a used-up count.
  UserData::Instance->SetNoADS();
  EXPECT_EQ(offer(EMAdLocaltion::InterstitialFail, 4), 0);
}

}  // namespace
}  // namespace mirvo

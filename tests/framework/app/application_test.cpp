/*
 * Drives the started game frame by frame and checks the services that outlive a single scene:
 * scene changes, timers, global events, stored records, logging and preloading. Handlers leave
 * letters in a shared string, so one comparison shows who was called and in what order. Where
 * behaviour depends on the platform, a test sets the device first and then restarts, so that the
 * new start sees it. Errors thrown in handlers do not reach the test but are collected, and
 * TakeErrors hands them over.
 */
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/app/log.h"
#include "framework/app/memory_manager.h"
#include "framework/app/transition_manager.h"
#include "framework/audio/audio_play_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/timer.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "hub/main_scene.h"
#include "support/game_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ApplicationTest : public GameTest {
 protected:
  Callback<const Args&> Note(char letter) {
    return Unowned([this, letter] { calls += letter; });
  }

  std::string calls;
};

TEST_F(ApplicationTest, ASceneChangeClearsTimersAndEventsAndDropsASecondRequest) {
  WriteResource("Scenes/Next.xml", "<Object/>");
  Timer::DelayCallBack(0.5f, Note('t'));
  GlobalEvent::AddEvent(GameEventEnum::GoldChange, Note('e'));
  GameEntry::ChangeScene("Next");
  std::vector<std::string> scenes{Scenes::Current()};
  for (int frame = 0; frame < 60; ++frame) {
    // Asks again on each frame of the change; a request that was queued instead of dropped would
    // show up as another scene in the list.
    if (TransitionManager::Instance->IsChanging()) GameEntry::ChangeScene("Nowhere");
    RunFrames(1);
    if (scenes.back() != Scenes::Current()) scenes.push_back(Scenes::Current());
  }
  GlobalEvent::DispatchEvent(GameEventEnum::GoldChange);
  EXPECT_THAT(scenes, ElementsAre("MainScene", "LoadingScene", "Next"));
  // Neither letter may appear: the change has removed the timer and the event handler that were
  // added before it.
  EXPECT_EQ(calls, "");

  // The start scene brings a second transition, which must give way to the first.
  GameEntry::ChangeScene(ApplicationManager::MainScene);
  RunSeconds(0.7);
  EXPECT_EQ(Object::Top().GetAllInChildren<TransitionManager>().size(), 1u);
  EXPECT_FALSE(TransitionManager::Instance->IsChanging());
}

TEST_F(ApplicationTest, TimersRepeatDropTheirOvershootAndMayChangeTheListWhileCalled) {
  Timer::CallBackOfIntervalTimer(1, Note('i'), {.callBackCount = 2});
  // Runs in the same step as the interval timer's first call. It removes a timer that is due at
  // that moment, adds another and then throws, and none of this may upset the remaining timers.
  Timer::DelayCallBack(1, Unowned([this] {
                         Timer::DestroyTimer("late");
                         Timer::DelayCallBack(0.1f, Note('n'));
                         throw std::runtime_error("boom");
                       }));
  Timer::DelayCallBack(1, Note('x'), {.timerName = "late"});
  for (int frame = 0; frame < 13; ++frame) {
    engine->Step(0.3);
    calls += '.';
  }
  // Each dot ends a step of 0.3. The second timer falls due in step 4, at 1.2, and the new 0.1
  // timer still runs within that step. The interval starts again from 1.2, not from 1.0, so its
  // next call comes in step 8, at 2.4; with the overshoot kept it would come in step 7, at 2.1.
  EXPECT_EQ(calls, "...in....i......");
  EXPECT_THAT(TakeErrors(), ElementsAre("boom"));

  calls.clear();
  Time::SetScale(0);
  Timer::DelayCallBack(0.1f, Note('s'));
  Timer::DelayCallBack(0.1f, Note('r'), {.isIgnoreTimeScale = true});
  RunSeconds(1);
  EXPECT_EQ(calls, "r");
}

TEST_F(ApplicationTest, AnIntervalTimerMakesAsManyCallsAsItsCountSays) {
  // A negative count such as -5 runs on just as kForever does.
  for (const auto& [count, calls] : {std::pair{TimerEvent::kOnce, 1}, {3, 3}, {TimerEvent::kForever, 10}, {-5, 10}}) {
    SCOPED_TRACE(count);
    int made = 0;
    Timer::CallBackOfIntervalTimer(0.5f, Unowned([&made] { ++made; }),
                                   {.callBackCount = count, .timerName = "counted"});
    // Holds ten intervals of 0.5 and leaves 0.2 for the overshoot that is dropped at each call.
    RunSeconds(5.2);
    EXPECT_EQ(made, calls);
    EXPECT_EQ(Timer::GetIsExistTimer("counted"), calls == 10);
    // The endless timers would otherwise go on into the next round, where they would share the
    // name and still refer to a counter that is gone.
    Timer::DestroyAllTimer();
  }
  int made = 0;
  Timer::CallBackOfIntervalTimer(0.5f, Unowned([&made] { ++made; }));
  RunSeconds(2.7);
  EXPECT_EQ(made, 5) << "without a count";
}

TEST_F(ApplicationTest, AThrowingHandlerSkipsOnlyThePersistentOnesAfterIt) {
  constexpr GameEventEnum kKey = GameEventEnum::LifeChange;
  // Kept as one handle, so that adding it twice is recognised as the same handler and gives a
  // single call.
  const EventHandle once = Note('o');
  GlobalEvent::AddEvent(kKey, Note('a'));
  GlobalEvent::AddEvent(kKey, [] { throw std::runtime_error("boom"); });
  GlobalEvent::AddEvent(kKey, Note('x'));
  GlobalEvent::AddEvent(kKey, once, /*isUseOnce=*/true);
  GlobalEvent::AddEvent(kKey, once, /*isUseOnce=*/true);
  GlobalEvent::AddEvent(kKey, Unowned([&] { GlobalEvent::AddEvent(kKey, Note('n'), true); }), /*isUseOnce=*/true);
  GlobalEvent::DispatchEvent(kKey);
  GlobalEvent::DispatchEvent(kKey);
  // The first dispatch gives "aon": the throw skips x, but the one-time handlers run after the
  // persistent ones regardless, including the one added while they run. The second finds only the
  // persistent handlers and gives "a".
  EXPECT_EQ(calls, "aona");
  EXPECT_THAT(TakeErrors(), ElementsAre("boom", "boom"));
}

TEST_F(ApplicationTest, OpenDaysAreReportedUpToTheFirstGap) {
  WriteResource("Scenes/Next.xml", "<Object/>");
  Scenes::Load("Next");
  RunSeconds(1.3);
  // The clock jumps while the engine is paused, as when the player is away. The visits fall on
  // days 1, 2, 3 and 5, so day 4 is the gap and day 5 goes unreported.
  for (const int daysAway : {1, 1, 2}) {
    engine->SetPaused(true);
    Clock::Shift(daysAway * kSecondsPerDay);
    engine->SetPaused(false);
    RunSeconds(1.3);
  }
  std::vector<int> reported;
  for (int day = 2; day <= 5; ++day) {
    // A false answer means that the game has already used this key, and so has reported the day.
    if (!FirstTime(fmt::format("OpenDay{}_User", day))) reported.push_back(day);
  }
  EXPECT_THAT(reported, ElementsAre(2, 3));
}

TEST_F(ApplicationTest, OnlyTheEditorKeepsALogFile) {
  EXPECT_THAT(LogOutPutThread::GetLogFileNameList(), ElementsAre());
  device.platform = Platform::Editor;
  Restart();
  Logger::Info("fine");
  Logger::Error("boom");
  TakeErrors();
  // The start time in the name is written without leading zeros, unlike the times inside the log.
  const std::string name = "Zelvane Mirvo_Android_desktop_202437#9_0_0";
  ASSERT_THAT(LogOutPutThread::GetLogFileNameList(), ElementsAre(name));
  EXPECT_THAT(LogOutPutThread::LoadLogContent(name),
              HasSubstr(fmt::format("\n{:-<117}\n03/07/2024 09:00:00\tboom\n\n", "")));
}

TEST_F(ApplicationTest, TheSettingsSwitchTheStoredVolumesAndTallScreensGetTheTallLayout) {
  RecordManager::SaveRecord("GameSettingData", "MusicVolume", 0.3f);
  GameEntry::SetMusic();
  EXPECT_EQ(AudioPlayManager::MusicVolume(), 0);
  EXPECT_FALSE(GameEntry::GetMusic());
  // Switching on again gives full volume, not the 0.3 from before.
  GameEntry::SetMusic();
  // The fallback value differs from the expected one, here and below, so a missing record cannot
  // pass for a stored one.
  EXPECT_EQ(RecordManager::GetFloatRecord("GameSettingData", "MusicVolume", 0), 1);
  GameEntry::SetSFX();
  EXPECT_EQ(RecordManager::GetFloatRecord("GameSettingData", "SFXVolume", 1), 0);
  EXPECT_TRUE(GameEntry::GetMusic());
  EXPECT_FALSE(GameEntry::GetSFX());

  // The limit lies between 2008 / 1080 = 1.8593 and 2009 / 1080 = 1.8602.
  for (const auto& [height, tall] : {std::pair{2009, true}, {2008, false}, {1920, false}}) {
    engine->Resize({1080, height});
    EXPECT_EQ(GameEntry::GetFullWindow(), tall) << height;
  }
}

TEST_F(ApplicationTest, OnlyTheWindowsPlayerAsksForAWindowOfAPhonesShape) {
  EXPECT_EQ(Screen::TakeResolutionWish(), std::nullopt);
  for (const Platform platform : {Platform::Editor, Platform::Windows}) {
    device.platform = platform;
    Restart();
    const auto wish = Screen::TakeResolutionWish();
    EXPECT_EQ(wish.has_value(), platform == Platform::Windows) << EnumName(platform);
    if (wish) {
      EXPECT_EQ(wish->size, MainScene::kWindowsResolution);
      EXPECT_FALSE(wish->fullScreen);
    }
  }
}

TEST_F(ApplicationTest, F3InTheEditorDropsTheCachesAndAPreloadReportsOnceWhenReady) {
  constexpr const char* kTable = "GameSettingData";
  device.platform = Platform::Editor;
  Restart();
  int freed = 0;
  GlobalEvent::AddEvent(MemoryEvent::FreeHeapMemory, Unowned([&freed] { ++freed; }));
  RecordManager::SaveRecord(kTable, "MusicVolume", 0.5f);
  // Changes the file behind the manager's back. The old 0.5 keeps being read from the cache until
  // F3 drops it, and only then does 0.25 appear.
  Files::Replace(RecordManager::GetPath(kTable),
                 R"({"MusicVolume":"{\"m_type\":3,\"m_content\":\"0.25\",\"m_enumType\":\"\"}"})");
  RunFrames(1);
  EXPECT_EQ(RecordManager::GetFloatRecord(kTable, "MusicVolume", 1), 0.5f);
  Input::PostKey(Key::F3);
  RunFrames(2);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(RecordManager::GetFloatRecord(kTable, "MusicVolume", 1), 0.25f);

  std::vector<LoadState> reports;
  const std::vector<std::string> paths{"UI/UIManager", "LoadingScene/splash", "Nowhere/at_all"};
  MemoryManager::LoadRes(paths, Unowned([&reports](const LoadState& state) { reports.push_back(state); }));
  // No frame has run since the call, so the report comes before LoadRes returns. The path that
  // does not exist is logged as an error but does not keep the load from being done.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].isDone);
  EXPECT_EQ(reports[0].progress, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre("Load Finsih CallBack Error : Nowhere/at_all"));
  MemoryManager::UnLoadRes(paths);
  RunFrames(1);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace mirvo

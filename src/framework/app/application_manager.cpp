/*
 * Starts the app's basic services, keeps per-run state, and records on which days the game was
 * opened. `Init` creates the kept object and launches the services. `EnterGame` starts `AddLog`
 * once until a pause clears `IsEnter`, so coming back from the background records the day again.
 * `AddLog` then reports the unbroken run of days since the first install.
 */
#include "framework/app/application_manager.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "framework/app/game_entry.h"
#include "framework/app/log.h"
#include "framework/app/memory_manager.h"
#include "framework/events/timer.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "framework/singleton.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/remote_config.h"

namespace mirvo {
namespace {

struct ApplicationState {
  ApplicationManager::CallbackLists callbacks;
  std::string sceneName = ApplicationManager::MainScene;
  int nowMapId = 0;
};

constexpr int kLastReportedDay = 14;

// `AddLog` writes and reads the records by this key, so both must format the date alike.
std::string OpenDayKey(std::string_view date) { return fmt::format("OpenDays{}", date); }

void LogLocalDate(int form, const DateTime& date) {
  Logger::Info("本地日期{}: {}年{}月{}日 {}:{}", form, date.year, date.month, date.day, date.hour, date.minute);
}

/// Only some days have an attribution event, which is named like the record that guards it.
void ReportOpenDay(int day) {
  RemoteConfig::Instance->FirebaseAnalyLogEvent_New(fmt::format("OpenDay{}", day));
  const std::string name = fmt::format("OpenDay{}_User", day);
  // The name must match an `EMEventID` exactly; a day without a match skips the attribution event
  // and leaves its guard untouched.
  const std::optional<EMEventID> event = ParseEnum<EMEventID>(name);
  if (event && FirstTimeToReport(name)) AdjustSdkMgr::Instance->AddAdjustEvent(*event);
}

}  // namespace

ApplicationManager::CallbackLists& ApplicationManager::Callbacks() { return PerRun<ApplicationState>().callbacks; }
std::string& ApplicationManager::SceneName() { return PerRun<ApplicationState>().sceneName; }
int& ApplicationManager::iNowMapID() { return PerRun<ApplicationState>().nowMapId; }
AppMode ApplicationManager::appMode() { return Application::IsEditor() ? AppMode::Developing : AppMode::Release; }

void ApplicationManager::Init() {
  CreateKept<ApplicationManager>("[ApplicationManager]");
  AppLaunch();
}

void ApplicationManager::AppLaunch() {
  MemoryManager::Init();
  Timer::Init();
  Log::Init(Application::IsEditor());
}

std::int64_t ApplicationManager::GetNowTime() {
  LogLocalDate(1, Clock::LocalNow());
  return RoundToSeconds(Clock::LocalMilliseconds());
}

std::string ApplicationManager::GetTimeyyyyMMddBySecond(std::int64_t seconds) {
  const DateTime date = DateTime::FromSeconds(seconds);
  LogLocalDate(2, date);
  // Padded with zeros, so that different dates cannot run together into the same digits.
  return fmt::format("{:04}{:02}{:02}", date.year, date.month, date.day);
}

std::string ApplicationManager::GetNowTime_Day() { return GetTimeyyyyMMddBySecond(Clock::LocalMilliseconds() / 1000); }

void ApplicationManager::EnterGame() {
  if (!std::exchange(IsEnter, true)) StartRoutine(AddLog());
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) {
    IsEnter = false;
  } else {
    EnterGame();
    Application::SetTargetFrameRate(GameEntry::kFrameRate);
  }
  // Listeners run last, when `IsEnter` and the frame rate are already up to date.
  Callbacks().s_OnApplicationPause(paused);
}

Routine ApplicationManager::AddLog() {
  // Read before the wait and kept, as it decides below between the first day and the later ones.
  const std::string firstInstall = RecordManager::GetStringRecord("AdjustEvent", "FirstInstall", "");
  // Saved before the days are counted, so that the loop below can find today among them.
  RecordManager::SaveRecord("UserData", OpenDayKey(GetNowTime_Day()), true);
  co_await Seconds(1.2f);

  if (firstInstall.empty()) {
    RecordManager::SaveRecord("AdjustEvent", "FirstInstall", GetTimeStamp());
    ReportOpenDay(1);
    co_return;
  }
  const std::int64_t installed = ParseTool::String2Long(firstInstall);
  for (int day = 2; day <= kLastReportedDay; ++day) {
    // Day 1 is the day of the install, so day 2 lies one day after it.
    const std::string date = GetTimeyyyyMMddBySecond(installed + std::int64_t{day - 1} * kSecondsPerDay);
    // The first gap ends the count: opened on days 1, 2, 3 and 5, the game reports days 2 and 3
    // here, and day 5 is not reached.
    if (!RecordManager::GetBoolRecord("UserData", OpenDayKey(date), false)) break;
    ReportOpenDay(day);
  }
}

}  // namespace mirvo

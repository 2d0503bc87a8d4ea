#include "framework/records/count_down.h"

#include <fmt/core.h>

#include "engine/core/saturate.h"
#include "engine/core/time.h"
#include "framework/records/record_manager.h"

namespace mirvo {
namespace {

constexpr std::string_view kTable = "CountDownTimer";
constexpr int kAbsent = -1;

std::string StartKey(std::string_view name) { return fmt::format("StartTime_{}", name); }
std::string PeriodKey(std::string_view name) { return fmt::format("CoolDownTime_{}", name); }

}  // namespace

std::int64_t RoundToSeconds(std::int64_t milliseconds) { return std::llrint(static_cast<double>(milliseconds) / 1000); }

std::int64_t CountDown::GetTimeStamp(bool bflag) {
  return bflag ? RoundToSeconds(Clock::UtcMilliseconds()) : Clock::UtcMilliseconds();
}

int CountDown::GetCoolDownCount() const {
  return CoolDownTime == 0 ? 0 : ClampToInt((GetTimeStamp() - StartTime) / CoolDownTime);
}

int CountDown::GetCurrentTime() const {
  const std::int64_t passed = GetTimeStamp() - StartTime;
  return ClampToInt(CoolDownTime - (CoolDownTime == 0 ? passed : passed % CoolDownTime));
}

std::string CountDown::GetCurrentTimeMS() const {
  const int left = GetCurrentTime();
  return fmt::format("{:02}:{:02}", left / kSecondsPerMinute, left % kSecondsPerMinute);
}

std::string CountDown::GetCurrentTimeHMS() const { return CountDownTimerManager::SecondsToHMS(GetCurrentTime()); }

void CountDown::RestarCurrentTime(bool clearTime) {
  const std::int64_t start = GetTimeStamp() - (clearTime ? 0 : CoolDownTime - GetCurrentTime());
  // Both forms read the same. An integer cell can't hold a time after 2038.
  const bool asInteger = !clearTime && start == ClampToInt(start);
  RecordManager::SaveRecord(kTable, StartKey(Name), asInteger ? SingleField(ClampToInt(start)) : SingleField(start));
  StartTime = start;
  RecordManager::SaveRecord(kTable, PeriodKey(Name), RecordManager::GetIntRecord(kTable, PeriodKey(Name), kAbsent));
}

std::string CountDownTimerManager::SecondsToHMS(int time) {
  return fmt::format("{:02}:{:02}:{:02}", time / kSecondsPerHour, time % kSecondsPerHour / kSecondsPerMinute,
                     time % kSecondsPerMinute);
}

std::shared_ptr<CountDown> CountDownTimerManager::GetCountDownTimer(std::string_view name) {
  // Read from the records each time, which hold what is kept: a save that the disk refused leaves them as they were,
  // and so must it leave the countdown, or a grant tried again would add its time twice.
  const std::int64_t start = RecordManager::GetLongRecord(kTable, StartKey(name), kAbsent);
  if (start == kAbsent) return nullptr;
  const int period = RecordManager::GetIntRecord(kTable, PeriodKey(name), kAbsent);
  std::shared_ptr<CountDown>& kept = countDownList[std::string(name)];
  if (!kept) kept = std::make_shared<CountDown>(CountDown{std::string(name), start, period});
  kept->StartTime = start;
  kept->CoolDownTime = period;
  return kept;
}

void CountDownTimerManager::AddCountDownTimer(std::string_view name, int coolDownTime) {
  // The start is what makes a countdown exist, so it goes last: a kill in between leaves none without a period.
  RecordManager::SaveRecord(kTable, PeriodKey(name), coolDownTime);
  RecordManager::SaveRecord(kTable, StartKey(name), GetTimeStamp());
}

void CountDownTimerManager::ResetCountDownTimer(std::string_view name, int coolDownTime) {
  const std::shared_ptr<CountDown> countDown = GetCountDownTimer(name);
  if (!countDown) throw std::out_of_range(fmt::format("There is no countdown {} to reset", name));
  if (coolDownTime != 0) RecordManager::SaveRecord(kTable, PeriodKey(name), coolDownTime);
  countDown->RestarCurrentTime(/*clearTime=*/true);
  countDown->CoolDownTime = RecordManager::GetIntRecord(kTable, PeriodKey(name), kAbsent);
}

}  // namespace mirvo

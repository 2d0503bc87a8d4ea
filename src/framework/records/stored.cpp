/*
 * Looks up, starts and measures named countdowns in the shared `CountDownTimerManager`, and spells
 * the day for daily keys. `Find` and `SecondsLeft` start nothing; `Get` goes through `Restart`,
 * which needs the manager to exist.
 */
#include "framework/records/stored.h"

#include <fmt/core.h>

#include "engine/core/time.h"

namespace mirvo {

std::string DaySuffix() {
  const DateTime now = Clock::LocalNow();
  return fmt::format("{}_{}", now.month, now.day);
}

std::shared_ptr<CountDown> StoredCountDown::Find() const {
  return CountDownTimerManager::Instance ? CountDownTimerManager::Instance->GetCountDownTimer(name) : nullptr;
}

std::shared_ptr<CountDown> StoredCountDown::Get() const {
  if (!Find()) Restart();
  return Find();
}

void StoredCountDown::Restart() const {
  CountDownTimerManager::Instance->AddCountDownTimer(name, period);
  // Adding leaves a countdown that has been read as it was.
  CountDownTimerManager::Instance->ResetCountDownTimer(name, period);
}

int StoredCountDown::SecondsLeft() const {
  const std::shared_ptr<CountDown> countDown = Find();
  if (!countDown) return 0;
  // Started at 1000 with 60 seconds, it gives 15 at 1045; at 1100 the -40 becomes 0.
  return std::max(ClampToInt(countDown->StartTime + countDown->CoolDownTime - CountDown::GetTimeStamp()), 0);
}

}  // namespace mirvo

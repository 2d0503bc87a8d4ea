/*
 * Schedules reminders when the player leaves and cancels them on the return. Both `OnDisable` and
 * a pause lead to `AddMessage`, with the delays that `GetMessageTime` counts from `inTime`, and
 * `NotificationMessage` hands each reminder to the system. Since the two may follow each other on
 * one departure, `IsExit` lets only the first of them schedule; enabling or resuming opens it
 * again. `Awake` has to run before any of this, because it fills the text pools.
 */
#include "platform/notify_manager.h"

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "framework/language/game_text.h"
#include "services/local_notifications.h"
#include "services/service.h"

namespace mirvo {
namespace {

constexpr std::string_view kSmallIcon = "Services/notification_heart";
constexpr Color kSmallIconColor{0, 0.5f, 0, 1};

LocalNotifications& System() { return Service<LocalNotifications>(); }

std::int64_t Now() { return Clock::UtcMilliseconds(); }

}  // namespace

MIRVO_COMPONENT(NotifyManager);

NotifyManager::NotifyManager() : inTime(Now()) {}

void NotifyManager::Awake() {
  Instance = this;
  // Reminders left by an earlier run are out of date once the game is open.
  System().CancelAll();
  inTime = Now();
  // The texts are taken once, here. Each pool needs as many as `kReminderTimes` has entries, since
  // a reminder's index also picks its text.
  messageList1 = {GameText(GameTextKey::Notify_1), GameText(GameTextKey::Notify_2), GameText(GameTextKey::Notify_3),
                  GameText(GameTextKey::Notify_4)};
  messageList2 = {GameText(GameTextKey::Notify_5), GameText(GameTextKey::Notify_6), GameText(GameTextKey::Notify_7),
                  GameText(GameTextKey::Notify_8)};
}

void NotifyManager::OnEnable() {
  IsExit = false;
  Logger::Info("NotifyManager: entering the game");
}

void NotifyManager::OnDisable() {
  Logger::Info("NotifyManager: leaving the game");
  AddMessage(GetMessageTime());
}

void NotifyManager::OnApplicationPause(bool paused) {
  System().CancelAll();
  if (paused) {
    Logger::Info("NotifyManager: leaving the game");
    AddMessage(GetMessageTime());
  } else {
    Logger::Info("NotifyManager: entering the game");
    IsExit = false;
    // The next reminders count from this return, not from the start of the run.
    inTime = Now();
  }
  LogOpenedNotification();
}

void NotifyManager::LogOpenedNotification() const {
  if (const std::optional<Notification> opened = System().LastOpened()) {
    Logger::Info("The app was resumed by clicking a notification, callback.Data = {}", opened->data);
  }
}

std::vector<double> NotifyManager::GetMessageTime() const {
  // Both times are cut to whole seconds first. After a stay of one hour, 3600, the delays are
  // 169200, 342000, 601200 and 1206000.
  const std::int64_t stayed = Now() / 1000 - inTime / 1000;
  std::vector<double> delays;
  delays.reserve(std::size(kReminderTimes));
  for (const std::int64_t time : kReminderTimes) delays.push_back(static_cast<double>(time - stayed));
  return delays;
}

// Takes at most as many delays as a pool has texts; `at` throws beyond that.
void NotifyManager::AddMessage(std::span<const double> delays) {
  if (IsExit) return;
  IsExit = true;
  for (std::size_t k = 0; k < delays.size(); ++k) {
    // From the decoration's stream, so that leaving the game changes nothing that the game draws afterwards.
    const std::vector<std::string>& pool = Random::Decoration().Int(0, 1000) < 500 ? messageList1 : messageList2;
    // The pool is drawn anew for each reminder, so the first one is `Notify_1` or `Notify_5` and
    // the last `Notify_4` or `Notify_8`.
    NotificationMessage(pool.at(k), delays[k], /*isRepeatDay=*/false);
  }
}

// The text also travels as the data, so that `LogOpenedNotification` can tell which reminder was
// tapped.
void NotifyManager::NotificationMessage(std::string_view message, double delay, bool /*isRepeatDay*/) {
  System().Schedule({.title = GameText(GameTextKey::title),
                     .text = std::string(message),
                     .data = std::string(message),
                     .smallIcon = std::string(kSmallIcon),
                     .smallIconColor = kSmallIconColor,
                     .silent = false},
                    delay);
}

}  // namespace mirvo

// The reminders that bring a player back. When the game goes to the background or its platform object is disabled,
// four local notifications are scheduled at 2, 4, 7 and 14 days from the start of the stay; coming back cancels them
// and starts a new stay. It lives on the kept object "NotifyManager" that `SDKManager::Init` makes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace mirvo {

class NotifyManager : public Component {
 public:
  /// After the start of a stay, in seconds.
  static constexpr std::array<std::int64_t, 4> kReminderTimes{172800, 345600, 604800, 1209600};

  static inline Ref<NotifyManager> Instance;

  NotifyManager();

  /// The delays of the reminders from now, in seconds. They are not clamped: after a long stay the first ones are 0 or
  /// less, and the system shows those at once.
  std::vector<double> GetMessageTime() const;
  /// Schedules the reminders, once a stay, each with a text from either pool at its own index.
  void AddMessage(std::span<const double> delays);
  /// One notification after `delay` seconds. Every reminder is a single one, whatever `isRepeatDay` says.
  void NotificationMessage(std::string_view message, double delay, bool isRepeatDay);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  void LogOpenedNotification() const;

  /// The start of the current stay, in milliseconds since 1970 by the device clock.
  std::int64_t inTime;
  std::vector<std::string> messageList1, messageList2;
  /// The reminders have been scheduled since the last resume or enable.
  bool IsExit = false;
};

}  // namespace mirvo

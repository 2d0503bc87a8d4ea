// The phone's local notifications: messages that the system shows at a set time while the game is away, and that bring
// the game back when the player taps one. The local one keeps what is scheduled in "Services/notifications.json" in
// the data folder, and takes a notification whose time has come by the next call for the one the player tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace mirvo {

struct Notification {
  std::string title;
  std::string text;
  /// Handed back with the notification that brought the game back.
  std::string data;
  /// The large icon is the app's. The small one is a sprite resource, tinted.
  std::string smallIcon;
  Color smallIconColor;
  bool silent = false;
  /// When it shows, in seconds since 1970 by the device clock.
  std::int64_t fireTime = 0;
};

/// Main thread only.
class LocalNotifications {
 public:
  static std::unique_ptr<LocalNotifications> MakeLocal();
  virtual ~LocalNotifications() = default;

  /// Shows it once, after `delaySeconds`; at once when that is not above 0. Answers its `fireTime`.
  virtual std::int64_t Schedule(Notification notification, double delaySeconds) = 0;
  /// Of all the app's notifications, those that have not shown yet.
  virtual void CancelAll() = 0;
  /// In the order of their times.
  virtual std::vector<Notification> Scheduled() const = 0;
  /// The notification that brought the game back since the last were scheduled, if one did.
  virtual std::optional<Notification> LastOpened() const = 0;
};

}  // namespace mirvo

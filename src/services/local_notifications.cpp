#include "services/local_notifications.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

using Json = nlohmann::ordered_json;

std::int64_t NowSeconds() { return Clock::UtcMilliseconds() / 1000; }

std::string HexOf(Color color) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", channel(color.r), channel(color.g), channel(color.b),
                     channel(color.a));
}

Json ToJson(const Notification& notification) {
  return {{"time", notification.fireTime},
          {"title", notification.title},
          {"text", notification.text},
          {"data", notification.data},
          {"small_icon", notification.smallIcon},
          {"small_icon_color", HexOf(notification.smallIconColor)},
          {"silent", notification.silent}};
}

Notification FromJson(const Json& json) {
  return {.title = json.at("title"),
          .text = json.at("text"),
          .data = json.at("data"),
          .smallIcon = json.at("small_icon"),
          .smallIconColor = Color::FromHex(json.at("small_icon_color").get<std::string>()).value_or(Color{}),
          .silent = json.at("silent"),
          .fireTime = json.at("time")};
}

/// What the system holds for the app. It outlives a run, as the system's list does, so it lives in the data folder.
class FileNotifications final : public LocalNotifications {
 public:
  FileNotifications() : path_(Application::ThisDevice().dataFolder + "/Services/notifications.json") { Load(); }

  std::int64_t Schedule(Notification notification, double delaySeconds) override {
    ShowDue();
    notification.fireTime = NowSeconds() + static_cast<std::int64_t>(std::ceil(std::max(delaySeconds, 0.0)));
    const auto later = std::ranges::upper_bound(scheduled_, notification.fireTime, {}, &Notification::fireTime);
    scheduled_.insert(later, notification);
    opened_.reset();
    Save();
    return notification.fireTime;
  }

  void CancelAll() override {
    ShowDue();
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
  }

  std::vector<Notification> Scheduled() const override {
    ShowDue();
    return scheduled_;
  }

  std::optional<Notification> LastOpened() const override {
    ShowDue();
    return opened_;
  }

 private:
  /// Those whose time has come have shown while the game was away; the player opens the latest to come back.
  void ShowDue() const {
    const auto due = std::ranges::find_if(
        scheduled_, [now = NowSeconds()](const Notification& notification) { return notification.fireTime > now; });
    if (due == scheduled_.begin()) return;
    opened_ = *std::prev(due);
    scheduled_.erase(scheduled_.begin(), due);
    Save();
  }

  void Load() {
    try {
      const std::optional<std::string> text = Files::Read(path_);
      if (!text) return;
      const Json json = Json::parse(*text);
      for (const Json& each : json.at("scheduled")) scheduled_.push_back(FromJson(each));
      std::ranges::stable_sort(scheduled_, {}, &Notification::fireTime);
      if (!json.at("opened").is_null()) opened_ = FromJson(json.at("opened"));
    } catch (const std::exception& error) {
      scheduled_.clear();
      opened_.reset();
      Logger::Warn("The scheduled notifications were not read: {}", error.what());
    }
  }

  void Save() const {
    Json json{{"scheduled", Json::array()}, {"opened", opened_ ? ToJson(*opened_) : Json()}};
    for (const Notification& each : scheduled_) json["scheduled"].push_back(ToJson(each));
    Guarded([&] { Files::Replace(path_, json.dump(2)); }, "The scheduled notifications were not kept: ");
  }

  std::string path_;
  // Showing what is due changes them in any call.
  mutable std::vector<Notification> scheduled_;
  mutable std::optional<Notification> opened_;
};

}  // namespace

std::unique_ptr<LocalNotifications> LocalNotifications::MakeLocal() { return std::make_unique<FileNotifications>(); }

}  // namespace mirvo

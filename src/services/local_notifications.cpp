#include "services/local_notifications.h"

#include <utf8proc.h>
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"

namespace mirvo {
namespace {

using Json = nlohmann::ordered_json;

constexpr char32_t kEmojiPresentation = 0xfe0f;
constexpr float kBannerSlide = 0.3f;
constexpr float kBannerStay = 3.5f;
constexpr float kBannerRise = 240;

std::int64_t NowSeconds() { return Clock::UtcMilliseconds() / 1000; }

/// The phone draws pictographs in colour from a face of its own, which the game's fonts do not have.
std::string WithoutPictographs(std::string_view text) {
  std::u32string codes = DecodeUtf8(text);
  std::erase_if(codes, [](char32_t code) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
    return category == UTF8PROC_CATEGORY_SO || code == kEmojiPresentation;
  });
  return std::string(Trim(EncodeUtf8(codes)));
}

/// Shows, for a moment, the notification that the player opened. It runs on real time, as the system's own would.
class NotificationBanner final : public Component {
 public:
  void Show(const Notification& notification) {
    object->KeepAcrossScenes();
    title_->SetText(notification.title);
    text_->SetText(WithoutPictographs(notification.text));
    smallIcon_->sprite = Sprite::Load(notification.smallIcon);
    smallIcon_->color = notification.smallIconColor;
    StartRoutine(Run());
  }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(card_, title_, text_, smallIcon_);
    MIRVO_HANDLERS(OnClickBanner);
  }

 private:
  Routine Run() {
    const Vec2 home = card_->anchoredPosition;
    card_->anchoredPosition = home + Vec2{0, kBannerRise};
    co_await Tween::MoveAnchored(card_, home, kBannerSlide).Ease(Ease::OutBack).RealTime();
    co_await Tween::MoveAnchored(card_, home + Vec2{0, kBannerRise}, kBannerSlide)
        .Ease(Ease::InCubic)
        .Delay(kBannerStay)
        .RealTime();
    object->Destroy();
  }

  void OnClickBanner() { object->Destroy(); }

  Ref<Object> card_;
  Ref<Text> title_, text_;
  Ref<Image> smallIcon_;
};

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
    Announce();
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
  }

  std::vector<Notification> Scheduled() const override {
    ShowDue();
    return scheduled_;
  }

  std::optional<Notification> LastOpened() const override {
    Announce();
    return opened_;
  }

 private:
  /// Those whose time has come have shown while the game was away; the player opens the latest to come back. Answers
  /// whether one has.
  bool ShowDue() const {
    const auto due = std::ranges::find_if(
        scheduled_, [now = NowSeconds()](const Notification& notification) { return notification.fireTime > now; });
    if (due == scheduled_.begin()) return false;
    opened_ = *std::prev(due);
    scheduled_.erase(scheduled_.begin(), due);
    Save();
    return true;
  }

  /// The same, when the game may be coming back: then the notification that the player opened is shown on screen.
  void Announce() const {
    if (!ShowDue()) return;
    Guarded([&] { Spawn("Services/NotificationBanner")->Get<NotificationBanner>()->Show(*opened_); },
            "The opened notification was not shown: ");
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

MIRVO_COMPONENT(NotificationBanner);

std::unique_ptr<LocalNotifications> LocalNotifications::MakeLocal() { return std::make_unique<FileNotifications>(); }

}  // namespace mirvo

// The daily sign-in: the seven days of the cycle, the time to the next one, and today's reward, which a video doubles.
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_window_base.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kLastDay = 7;
constexpr float kUnlockDelay = 0.2f;
constexpr std::string_view kLight = "FXPre/UI/fx_icon_reward_daoju_light/fx_icon_reward_daoju_light";
constexpr float kLightSeconds = 1.2f;

/// One day's tile.
class SigninDay final : public Component {
 public:
  void InitSigninDay(int day) {
    // Set before ShowNum runs, which builds its table key from it: day 5 reads row A5.
    nowDay = day;
    for (const Ref<Text>& caption : {state1Text, state2Text, state3Text})
      caption->SetText(LanguageManager::GetTextByKey(LanguageENKey::Signin_day, day));
    const Sprite icon = Sprite::Load(fmt::format("UI/SigninWindow/sign_icon_{}", day));
    for (const Ref<Image>& image : {state1Image, state2Image, state3Image}) image->sprite = icon;

    const int dayToClaim = UserData::Instance->GetSigninNum();
    // With day 4 to claim, tiles 1 to 3 show as claimed and 4 to 7 as upcoming. Today's tile thus
    // starts out like a future one, and PlayUnLock turns it over a moment later.
    ShowOnly(day < dayToClaim ? state3 : state1);
    ShowNum(state1NumText);
    if (day == dayToClaim) StartRoutine(PlayUnLock());
  }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(state1, state2, state3, state1Text, state2Text, state3Text, state1NumText, state2NumText, state1Image,
                 state2Image, state3Image);
  }

 private:
  void ShowOnly(Ref<Object> shown) {
    for (const Ref<Object>& state : {state1, state2, state3}) state->SetActive(state == shown);
  }

  /// Only gold is shown with its amount.
  void ShowNum(Ref<Text> label) const {
    // A tile may come without this label, and then there is nothing to fill in.
    if (!label) return;
    // Looks at the first reward of the day alone, and shows the amount before any doubling by a
    // video.
    const std::optional<RewardObj> reward =
        RewardManager::GetReward(fmt::format("A{}", nowDay), ConfigSign7Type::Reward1, ConfigSign7Type::Number1);
    const bool isGold = reward && reward->IsGold();
    label->object->SetActive(isGold);
    if (isGold) label->SetText(reward->rewardNum);
  }

  // After the delay the sound, the bounce, the light and the change of look all start together,
  // since nothing waits between them. The bounce ends on a scale of 1, so the icon is left at its
  // normal size.
  Routine PlayUnLock() {
    co_await Seconds(kUnlockDelay);
    PlaySound(AudioKey::ui_sign7);
    Tween::ScaleSteps(state2Image->object, {{1.3f, 0.2f}, {0.8f, 0.1f}, {1.1f, 0.1f}, {0.92f, 0.1f}, {1, 0.05f}});
    SpawnEffect(kLight, object, kLightSeconds);
    ShowOnly(state2);
    // Filled in here because this look is shown on today's tile alone.
    ShowNum(state2NumText);
  }

  /// The three looks: upcoming, today's, and claimed.
  Ref<Object> state1, state2, state3;
  Ref<Text> state1Text, state2Text, state3Text;
  Ref<Text> state1NumText, state2NumText;
  Ref<Image> state1Image, state2Image, state3Image;
  int nowDay = 0;
};

// Builds its tiles anew at each opening and destroys them on closing. The buttons grant nothing
// themselves: one asks RewardManager for the plain reward, the other asks for a video. The window
// is closed from RewardManager once the claim has been saved, so a refused save leaves it open.
class SigninWindow final : public UIWindowBase {
  void Describe(Schema& schema) override {
    UIWindowBase::Describe(schema);
    MIRVO_FIELDS(tomorrowTime, DayObj, SigninDay7);
    MIRVO_HANDLERS(OnClickSignin, OnClickAD);
  }

  void OnOpen() override {
    for (int day = 1; day < kLastDay; ++day) AddDay(DayObj, day);
    AddDay(SigninDay7, kLastDay);
    // Fills in the countdown at once, so the window does not open with the template's text.
    Update();
    Report(Firebase_EventName::DailySignIn_open);
    ReportOnce(Firebase_EventName::New_22_Finish);
  }

  void OnClose() override {
    // The list is emptied as its tiles are taken out, so the next opening starts from none and no
    // tile is destroyed twice.
    for (const Ref<Object>& tile : std::exchange(dayList, {})) tile->Destroy();
  }

  // Set again at every update, because the time left keeps running while the window is open.
  void Update() override { tomorrowTime->SetText(UserData::Instance->GetNextSigninTime()); }

  void AddDay(Ref<Object> pattern, int day) {
    // The copy goes under the pattern's own parent, so it is laid out where the pattern stands.
    const Ref<Object> tile = dayList.emplace_back(Copy(pattern, pattern->Parent()));
    // The pattern is hidden, and so is a fresh copy of it.
    tile->SetActive(true);
    tile->Get<SigninDay>()->InitSigninDay(day);
  }

  void OnClickSignin() {
    // Reported before the claim, so the number is that of the day being claimed even if claiming
    // moves it on.
    Report(Firebase_EventName::DailySignIn_claim, UserData::Instance->GetSigninNum());
    RewardManager::Instance->SigninReward(/*isAD=*/false);
  }

  void OnClickAD() {
    AdsSdkMgr::ReportClick(EMAdLocaltion::signday);
    AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::signday);
  }

  Ref<Text> tomorrowTime;
  /// The hidden patterns of the tiles: for the first six days, and for the last.
  Ref<Object> DayObj, SigninDay7;
  // Holds the copies but not the patterns, so closing leaves the patterns in place for the next
  // opening.
  std::vector<Ref<Object>> dayList;
};

}  // namespace

MIRVO_COMPONENT(SigninDay);
MIRVO_COMPONENT(SigninWindow);

}  // namespace mirvo

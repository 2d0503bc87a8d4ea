/*
 * Directs the player's arrival on the hub. Init picks one of four courses: the sign-in offer at
 * the first arrival, the return from a difficult level, the celebration of a win, or nothing
 * special. A win is already booked as debts in the profile, and Celebrate pays each as its
 * animation lands, so the counters grow in step with what is seen. Whatever is left is settled
 * before the mask closes and one pop-up at most opens. Each course ends by raising LevelScene's
 * initEnd, which frees the buttons.
 */
#include "hub/level_scene_event.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/language/game_text.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_window.h"
#include "hub/level_scene.h"
#include "hub/level_scene_activity.h"
#include "hub/level_scene_guid.h"
#include "level/windows/level_badges.h"
#include "meta/events/liansheng_window.h"
#include "platform/aliyun_log.h"
#include "profile/background_levels.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

constexpr std::string_view kChestOpens = "FXPre/UI/fx_icon_anniu_baoxiang_openlizi/fx_icon_anniu_baoxiang_openlizi";
constexpr int kBoosterUnlocks[] = {7, 12, 17};
/// The corner of the play button on which the crown of a streak sits, as the crown's art places it.
constexpr Vec2 kCrownLands{-160, 62};
constexpr int kSignInLevel = 5, kLikeLevel = 10;
/// Up to this level to play, a growing streak is explained.
constexpr int kLastStreakLesson = 99;

// Returns the name it was given, so that a choice of window can be logged in the same expression.
std::string_view Logged(EMEventType event, std::string_view window) {
  AliyunLog::Instance->EventLog(event, EMEventState::popup);
  return window;
}

bool IsPiggyBankFull() { return UserData::Instance->GetJinzhuFull(); }

}  // namespace

MIRVO_COMPONENT(ChestButton);
MIRVO_COMPONENT(LevelSceneEvent);

void ChestButton::Describe(Schema& schema) { MIRVO_FIELDS(label, button, nomal, full_); }

void ChestButton::Show(bool full) {
  nomal->SetActive(!full);
  full_->SetActive(full);
  button->SetType(full ? BtnType::ANIM : BtnType::STATIC, full ? "daiji_01" : "");
}

// The order of the tests is the priority, and the first match wins. At level 5 with a full piggy
// bank not yet announced, the piggy bank's window is returned and the sign-in window is not.
// Calling this is not a mere query, since two of the branches mark their window as shown.
std::string_view TakeDuePopUp() {
  UserData& player = *UserData::Instance;
  const int level = player.GetUserLevel();
  if (level > 0 && std::ranges::count(kBackgroundLevels, level) > 0) return "PuzzleUnlockUIWindow";
  if (level == UserData::GetMaxLevel() && player.GetUserStageLevel() == 1) return "ChampionLevelTipWindow";
  if (IsPiggyBankFull() && !player.GetJinzhuWindowOpen()) {
    // Marked before returning, so a bank that stays full does not claim the pop-up after each win.
    player.SetJinzhuWindowOpen();
    return Logged(EMEventType::piggbank, "JinzhuWindow");
  }
  if (player.ShowXianshibaoxian()) return "XianshibaoxiangWindow";
  if (level == kSignInLevel) return Logged(EMEventType::sign, "SigninWindow");
  if (std::ranges::count(kBoosterUnlocks, level) > 0) return "PropUnlockWindow";
  if (level >= kLikeLevel && !player.GetFacebookLike() && !player.GetFacebookLikeOpen()) {
    player.SetFacebookLikeOpen();
    return Logged(EMEventType::facebook, "FacebookLikeWindow");
  }
  return {};
}

void LevelSceneEvent::Describe(Schema& schema) { MIRVO_FIELDS(StarBox, MagicBox, starProgress, playButton); }

void LevelSceneEvent::Init() {
  InitStarBox();
  InitMagicBox();
  // Read and cleared together, so that the next arrival is not taken for a return from a difficult
  // level.
  const bool wasDifficult = std::exchange(UserDataDifficult::Instance->isDifficultLevel, false);
  // Subscribes to the play button's events, so it has to come before the celebration, whose
  // Advance leads to them.
  InitPlayBtnAnim();

  UserData& player = *UserData::Instance;
  if (std::exchange(player.initGame, false)) {
    if (!player.GetTodaySinin() && player.GetTodaySininOpen())
      UIManager::OpenUIWindow(Logged(EMEventType::sign, "SigninWindow"));
  } else if (wasDifficult) {
    UIManager::CloseUIWindow<UIMaskWindow>();
    UIManager::OpenUIWindow("DifficultLevelWindow");
  } else if (player.gameWin) {
    // Leaves early because Celebrate pays the debts and raises initEnd itself. Going on would pay
    // everything at once, before a single star has flown.
    return InitLevelScene();
  }
  // No arrival shows what is owed, which nothing is in flight for now.
  player.PayAllOwed();
  // Drawn a second time because the payment may have added stars since the first.
  InitStarBox();
  LevelScene::Instance->initEnd = true;
}

void LevelSceneEvent::InitLevelScene() {
  // The old value of the flag tells whether a celebration is running; a second call then does
  // nothing. Celebrate lowers the flag at its end.
  if (!std::exchange(isInitLevelScene, true)) StartRoutine(Celebrate());
}

Routine LevelSceneEvent::Celebrate() {
  using enum UserData::Owed;
  UserData& player = *UserData::Instance;
  LevelSceneFX& flights = *LevelSceneFX::Instance;
  player.gameWin = false;
  player.nowStar = 0;

  // The win booked all that it brings as owed on the disk; each part is paid here as it lands, and what a stop keeps
  // from landing is paid at the next start.
  const int stars = player.GetOwed(Stars);
  const auto owe = [&flights](UserData::Owed what) {
    // The stored payment keeps only the kind of debt and looks up the profile and the amount when
    // it runs. It thus pays what is owed at that moment and needs nothing from this routine's
    // locals.
    return flights.Owe([what] { UserData::Instance->PayOwed(what, UserData::Instance->GetOwed(what)); });
  };
  // Left empty when nothing is owed, which later skips the animation together with its wait. The
  // streak has no such test, as the play button advances after each win.
  std::optional<LevelSceneFX::Debt> key, piggyGold;
  if (player.GetOwed(Keys) > 0) key = owe(Keys);
  if (player.GetOwed(PiggyStars) > 0) piggyGold = owe(PiggyStars);
  const LevelSceneFX::Debt streak = owe(Streak);
  if (stars > 0) {
    flights.ShowStar(stars);
    co_await Seconds(LevelSceneFX::GetStarTime(stars));
  }

  if (player.GetUserSelectLevel() == player.GetNexMagicBoxLevel()) {
    SpawnEffect(kChestOpens, MagicBox->object, 1.8f);
    PlaySound(AudioKey::ui_chest_open);
  }
  InitMagicBox();
  if (key) {
    flights.ShowKeyAnim(*key);
    Logger::Info(" ==== 胜利飞钥匙 ====");
    co_await Seconds(2);
  }
  if (piggyGold) co_await FillPiggyBank(*piggyGold);

  // Paid before the button advances and before the wait below is chosen, because that wait reads
  // the streak: 1.4 seconds if it is 0, otherwise 2.1.
  flights.Pay(streak);
  playButton->Advance();
  co_await Seconds(player.GetNowWinningStreak() == 0 ? 1.4f : 2.1f);

  // Anything more than the flights showed, such as stars past the third.
  player.PayAllOwed();
  InitStarBox();
  UIManager::CloseUIWindow<UIMaskWindow>();
  OpenPopUp();
  isInitLevelScene = false;
  LevelScene::Instance->initEnd = true;
}

Routine LevelSceneEvent::FillPiggyBank(LevelSceneFX::Debt gold) {
  // The order matters: the payment may fill the bank, UpdateActivity then swaps its icons, and
  // only after that does PiggyBank return the figure that is visible. Asked earlier, it could hand
  // back the one about to be hidden.
  LevelSceneFX::Instance->Pay(gold);
  LevelSceneActivity::Instance->UpdateActivity();
  const Ref<Skeleton> piggy = LevelSceneActivity::Instance->PiggyBank();
  piggy->Play("shouji");
  co_await Seconds(0.32f);
  if (IsPiggyBankFull()) PlaySound(AudioKey::ui_win_crown);
  SpawnEffect("FXPre/UI/fx_icon_jinzhu/fx_icon_jinzhu_bloom", piggy->object->Parent(), 1.2f);
}

void LevelSceneEvent::OpenPopUp() {
  if (const std::string_view window = TakeDuePopUp(); !window.empty()) {
    UIManager::OpenUIWindow(window);
    return;
  }
  LevelSceneGuid& lessons = *LevelSceneGuid::Instance;
  // The first lesson that returns true stops the others, and the streak window too.
  if (lessons.InitGuid() || lessons.LevelBoxOpenGuid() || lessons.StarBoxOpenGuid()) return;
  const int streak = UserData::Instance->GetNowWinningStreak();
  // The streak is explained only at 1, 2 or 3 wins in a row and up to level 99; a fourth win opens
  // nothing.
  if (UserData::Instance->GetUserSelectLevel() > kLastStreakLesson || streak < 1 || streak > 3) return;
  if (const Ref<LianshengWindow> window = UIManager::OpenUIWindow<LianshengWindow>()) window->InitWinning(true);
}

void LevelSceneEvent::InitStarBox() {
  const int stars = UserData::Instance->GetUserStarBox();
  constexpr int kNeeded = UserData::GetUserStarBoxNeedNum();
  StarBox->Show(stars >= kNeeded);
  StarBox->label->SetText(fmt::format("{}/{}", stars, kNeeded));
  // The cast avoids whole-number division, which would leave the bar at 0 until the chest is full.
  // Surplus stars show in the label but not in the bar: if 20 were needed, 25 would read "25/20"
  // with the bar held at 1.
  starProgress->fillAmount = std::min(static_cast<float>(stars) / kNeeded, 1.0f);
}

void LevelSceneEvent::InitMagicBox() {
  MagicBox->Show(UserData::Instance->GetCanUseMgicBox());
  MagicBox->label->SetText(GameText(GameTextKey::level, {std::to_string(UserData::Instance->GetNexMagicBoxLevel())}));
}

void LevelSceneEvent::StarChestAdd() {
  Tween::ScaleSteps(StarBox->object, {{0.9f, 0.1f}, {1, 0.1f}});
  // Equality, not "at least", so the opening burst belongs to the star that reaches the goal;
  // stars beyond it get the small one.
  if (UserData::Instance->GetUserStarBox() == UserData::GetUserStarBoxNeedNum()) {
    SpawnEffect(kChestOpens, StarBox->object, 1.2f);
    PlaySound(AudioKey::ui_chest_open);
  } else {
    SpawnEffect("FXPre/UI/fx_icon_anniu_baoxiang_boomlizi/fx_icon_anniu_baoxiang_boomlizi", StarBox->object, 0.8f);
  }
  InitStarBox();
}

void LevelSceneEvent::InitPlayBtnAnim() {
  playButton->ShowStreak();
  playButton->Crowns()->onEvent.Add({this, &LevelSceneEvent::OnPlayButtonEvent});
}

// Called by the crowns' animation at named moments, which ties the effects to the picture instead
// of to a timer. "boom_anniu" is also when the button's label and the top bar are rewritten, after
// a win had kept the old level on it.
void LevelSceneEvent::OnPlayButtonEvent(std::string_view event) {
  const Ref<Object> place = playButton->object->Parent();
  if (event == "boom_anniu") {
    SpawnEffect("FXPre/UI/fx_ui_anniu_chuangguan_boomlizi/fx_ui_anniu_chuangguan_boomlizi", place, 1.2f);
    LevelScene::Instance->InitUserData();
  } else if (event == "boom_huangguan") {
    SpawnEffect("FXPre/UI/fx_ui_anniu_huangguang_boomlizi/fx_ui_anniu_huangguang_boomlizi", place, 1.2f)
        ->SetLocalPosition(kCrownLands);
    PlaySound(AudioKey::ui_win_crown);
  }
}

void LevelSceneEvent::PropReward() {
  // Attached to the button's parent, so the effect does not move along with the button's jump.
  SpawnEffect("FXPre/UI/fx_icon_chuangguan_anniu_lizi/fx_icon_chuangguan_anniu_lizi", playButton->object->Parent(),
              1.2f);
  playButton->Jump();
}

}  // namespace mirvo

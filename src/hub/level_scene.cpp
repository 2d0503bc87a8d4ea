/*
 * Brings the hub to life and keeps its top bar current. Start paints the background, fills in the
 * texts, subscribes to gold and life changes, and only then hands over to LevelSceneEvent, which
 * decides how the arrival goes. From then on Update redraws the lives and side icons each frame,
 * while gold is redrawn only by its event or by InitUserData. Tab changes meet in SelectBtn, which
 * remembers the page in selectBtnIndex; ChangePage moves the scroll view as well.
 */
#include "hub/level_scene.h"

#include "engine/application.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/events/global_event.h"
#include "framework/language/game_text.h"
#include "framework/records/count_down.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_window.h"
#include "hub/episode.h"
#include "hub/level_scene_activity.h"
#include "hub/level_scene_event.h"
#include "hub/level_scroll_view.h"
#include "platform/analytics_events.h"
#include "platform/remote_config.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"
#include "social/leaderboard_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

constexpr float btnDefaultPosY = 0, btnTargetPosY = 40;
constexpr int kChristmasYear = 2019;

struct UpdatePrompt {
  bool IsShowUpdateVersionTips = false;
};

/// Empty when the text is no version.
std::vector<int> VersionNumbers(std::string_view version) {
  std::vector<int> numbers;
  for (const std::string_view part : Split(version, '.')) {
    const std::optional<int> number = ParseNumber<int>(part);
    // One part that is no number voids the whole text: "1.10.2" gives {1, 10, 2}, but "1.x.2"
    // gives an empty list, not {1, 2}.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

/// Until the arrival has celebrated a win, the button still names what was won.
std::string PlayLabel() {
  const UserData& player = *UserData::Instance;
  if (player.GetUserLevel() != UserData::GetMaxLevel()) {
    // Celebrate clears gameWin as it begins, yet the button keeps its old text until the
    // animation's "boom_anniu" event calls InitUserData and so comes back here.
    return GameText(GameTextKey::level,
                    {std::to_string(player.gameWin ? player.GetUserLevel() : player.GetUserSelectLevel())});
  }
  return player.gameWin ? GameText(GameTextKey::Stage)
                        : GameText(GameTextKey::Stage_number, {std::to_string(player.GetUserStageLevel())});
}

}  // namespace

MIRVO_COMPONENT(LevelScene);

bool IsNewerVersion(std::string_view version, std::string_view than) {
  std::vector<int> offered = VersionNumbers(version), own = VersionNumbers(than);
  // Must come before the padding, which would turn an unreadable version into zeros and make it
  // look older than nearly any other.
  if (offered.empty() || own.empty()) return false;
  const std::size_t length = std::max(offered.size(), own.size());
  // Vectors compare element by element, and a shorter one that matches so far counts as less.
  // Padding with zeros makes 1.2 equal to 1.2.0, while 1.10 still beats 1.9 because 10 is greater
  // than 9.
  offered.resize(length);
  own.resize(length);
  return offered > own;
}

void FloatTip(Ref<Text> tip, Vec2 from, Vec2 to) {
  const Ref<Object> object = tip->object;
  // A tip shown again while still moving would otherwise be pulled by the old tweens and the new
  // ones at once.
  Tween::Kill(object);
  object->SetActive(true);
  object->opacity = 1;
  object->anchoredPosition = from;
  Tween::MoveAnchored(object, to, 1);
  // The fade waits out the rise, so the tip is gone after twice its length. It ends transparent
  // but still active, which is why each call restores the opacity first.
  Tween::Fade(object, 0, 1).Delay(1);
}

void LevelScene::Describe(Schema& schema) {
  MIRVO_FIELDS(levelScrollView, lifeIcon, lifeIconInfiniteLife, topTrs, liveBoxNumObj, tabs, tabLabels, tabHighlights,
               liveBoxNum, Top_LifeStateText, Top_LifeText, Top_TipText, Top_GoldText, Mian_UserLevelText, gameBG);
}

void LevelScene::Start() {
  PlayMusic(Clock::LocalNow().year == kChristmasYear ? AudioKey::merrychristmas : AudioKey::bg_music_level);
  ChangeBG();
  // Covers the hub while a win is celebrated; LevelSceneEvent closes it again.
  if (UserData::Instance->gameWin) UIManager::OpenUIWindow<UIMaskWindow>();
  SetScale();
  InitUserData();
  GlobalEvent::AddEvent(GameEventEnum::GoldChange, {this, &LevelScene::ReceviceGoldChange});
  GlobalEvent::AddEvent(GameEventEnum::LifeChange, {this, &LevelScene::ReceviceLifeChange});
  StartRoutine(Breathe());
  // Has to follow InitUserData: it may start the celebration, which clears the gameWin flag that
  // the play button's label depends on.
  LevelSceneEvent::Instance->Init();
  if (TeamManager::Instance) TeamManager::Instance->InitTeamManager();
  OfferUpdate();
}

void LevelScene::Update() {
  if (!UserData::Instance->GetInfiniteLife()) UserData::Instance->UpdataUserLife();
  // The countdown texts change with time and not by an event, so they are rewritten each frame,
  // after the lives themselves were brought up to date.
  ReceviceLifeChange();
  UpLifeTip();
  LevelSceneActivity::Instance->UpdateActivity();
}

Routine LevelScene::Breathe() {
  co_await Seconds(0.01f);
  GlobalEvent::DispatchEvent(GameEventEnum::ButtonScale, {1});
  // Sends 1 at the start, then 1, 2, 3, 1, 2, 3 and so on without end, each after a full period of
  // both scale times.
  for (int beat = 0;; beat = (beat + 1) % 3) {
    co_await Seconds(ButtonAnimation::scaleTime1 + ButtonAnimation::scaleTime2);
    GlobalEvent::DispatchEvent(GameEventEnum::ButtonScale, {beat + 1});
  }
}

void LevelScene::OfferUpdate() {
  if (!RemoteConfig::Instance) return;
  if (!IsNewerVersion(RemoteConfig::Instance->GetRemoteConfigVersion(), Application::ThisDevice().version)) return;
  // The exchange raises the flag and tests its old value in one go, so the prompt opens once per
  // run however often the hub starts. The returns above leave the flag down when there is nothing
  // newer to offer.
  if (!std::exchange(PerRun<UpdatePrompt>().IsShowUpdateVersionTips, true))
    UIManager::OpenUIWindow("UpdateVersionTipsWindow");
}

void LevelScene::ChangeBG() {
  gameBG->sprite = Sprite::Find(Episode{UserData::Instance->GetBGIndex()}.PicturePath());
  GameEntry::FitBackground(gameBG->object);
}

void LevelScene::SetScale() { topTrs->anchoredPosition = {0, GameEntry::GetFullWindow() ? -35 : 0}; }

void LevelScene::InitUserData() {
  ReceviceLifeChange();
  ReceviceGoldChange();
  Top_TipText->object->SetActive(false);
  Logger::Info("======== level {}", UserData::Instance->GetUserSelectLevel());
  Mian_UserLevelText->SetText(PlayLabel());
}

void LevelScene::ReceviceLifeChange() {
  UserData& player = *UserData::Instance;
  const bool infinite = player.GetInfiniteLife();
  const int lives = player.GetUserLife();
  lifeIconInfiniteLife->SetActive(infinite);
  lifeIcon->SetActive(!infinite);
  Top_LifeText->SetText(infinite ? "" : std::to_string(lives));
  // Infinite lives win over the count, and their remaining time is shown. Otherwise the countdown
  // runs below kMaxLives, and at or above it the text says that lives are full.
  Top_LifeStateText->SetText(infinite                      ? player.GetInfiniteLifeTime()
                             : lives < UserData::kMaxLives ? player.GetLifeCountDown()->GetCurrentTimeMS()
                                                           : GameText(GameTextKey::Lives_full));
}

void LevelScene::ReceviceGoldChange() { Top_GoldText->SetText(UserData::Instance->GetUserGold()); }

void LevelScene::UpLifeTip() {
  const int spare = static_cast<int>(UserData::Instance->GetUserBoxLife().size());
  liveBoxNumObj->SetActive(spare > 0);
  liveBoxNum->SetText(spare);
}

void LevelScene::ShowTopTip() { FloatTip(Top_TipText, {0, -210}, {0, -130}); }

void LevelScene::ChangePage(int index) {
  SelectBtn(index);
  levelScrollView->ChangePage(index, /*smooth=*/true);
}

void LevelScene::SelectBtn(int index) {
  // The index is stored before the checks. A repeat stops here, so the shop report and the
  // leaderboard's loading do not run twice for one visit. An index out of range is remembered but
  // leaves the tabs as they were; choosing a real page after it goes through. The initial -1 lets
  // the first choice through too.
  if (std::exchange(selectBtnIndex, index) == index || index < 0 || index >= kPageCount) return;
  for (int page = 0; page < kPageCount; ++page) {
    Tween::MoveAnchored(tabs[page], {0, page == index ? btnTargetPosY : btnDefaultPosY}, 0.2f);
    tabLabels[page]->SetActive(page == index);
    tabHighlights[page]->SetActive(page == index);
  }
  if (index == kShop) Report(Firebase_EventName::CoinsShop_open);
  if (index == kLeaderboard && LeaderboardManager::Instance) LeaderboardManager::Instance->InitLeaderboard();
}

void LevelScene::PlayGame() {
  if (BuyLivesWindow::HasLifeOrOpens()) UIManager::OpenUIWindow("PlayWindow");
}

}  // namespace mirvo

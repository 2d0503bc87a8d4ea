/*
 * Takes the level scene from its opening to the booking of a loss. Awake publishes Instance and
 * resets level flags in UserData, Start picks the music and background and starts the clock, and
 * InitGameUI fills in the goal, the moves and the score bar once the board stands. The count of
 * moves belongs to LevelManage; iMoveNum is a copy that RefreshMove renews. GameOver merely opens
 * a window about more moves, while BookLoss settles the level through decided_, which also turns a
 * later GameOver away.
 */
#include "level/game_scene.h"

#include <system_error>

#include "board/camera_shaker.h"
#include "board/game_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "engine/core/random.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/events/timer.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "framework/resources/game_object_manager.h"
#include "framework/ui/back_key.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene_fx.h"
#include "level/game_scene_prop.h"
#include "level/game_scene_role.h"
#include "level/windows/buy_move_window.h"
#include "level/windows/mascot_windows.h"
#include "level/windows/re_play_window.h"
#include "meta/offers/offer_windows.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kWarnAtMoves = 5;
/// From the top of the screen to the top bar. A tall phone has a notch to keep clear of.
constexpr float kTopBarY = -60, kTopBarYOnTallScreen = -105;

}  // namespace

MIRVO_COMPONENT(GameScene);

void GameScene::Describe(Schema& schema) {
  MIRVO_FIELDS(TargetMoveParent, moveParent, targetParent, top, WinContinueBtn, targetDone, background1, targetIcon,
               scoreProgress, targetNum, moveText, scoreStars, litStars);
  MIRVO_HANDLERS(WinContinue, OnClickBack, OnClickDebug, OnClickWin, OnClickLose);
}

void GameScene::Awake() {
  Instance = this;
  UserData::Instance->nowStar = 0;
  UserData::Instance->isShowLimitedOfferWindow = false;
}

void GameScene::Start() {
  PlayMusic(Random::Decoration().Int(0, 1000) < 500 ? AudioKey::bg_music_game1 : AudioKey::bg_music_game2);
  UserData::Instance->gameWin = false;
  background1->sprite = Sprite::Find(fmt::format("GameScene/BG/bg_{}", UserData::Instance->GetBGIndex()));
  GameEntry::FitBackground(background1->object);
  GameSceneRole::Instance->PlayAnim("static", "static");
  startTime = CountDown::GetTimeStamp();
  const int level = UserData::Instance->GetUserSelectLevel();
  if (FirstTimeToReport(fmt::format("StartLevel_{}", level))) Report(Firebase_EventName::StartLevel, level);
}

void GameScene::Update() {
  // A level that is won already must not be thrown away.
  if (BackKeyPressed()) GoBack(decided_ ? "" : "ExitGameWindow");
  RollScore();
}

void GameScene::InitGameUI() {
  // Sets iTargetMaxCount for a counted goal. Until then such a goal reads as 0 wanted, so
  // GetGameWinByChange would call it met and GameOver would return without a window.
  InitTarget();
  iMoveNum = LevelManage::Instance->iMove;
  moveText->SetText(iMoveNum);
  top->anchoredPosition = {0, GameEntry::GetFullWindow() ? kTopBarYOnTallScreen : kTopBarY};
  // The position is read when the timer fires, 0.1 seconds after the top bar was placed, and not
  // at the time of this call.
  Timer::DelayCallBack(0.1f, {this, [this] { Board().UIFXObjParent->SetPosition(TargetMoveParent->Position()); }});
  StartRoutine(OpenIntro());
  InitScoreBar();
}

Routine GameScene::OpenIntro() {
  co_await Seconds(0.2f);
  UIManager::OpenUIWindow<ReadyGoWindow>();
}

// The warning needs a count of exactly kWarnAtMoves and isShow. AddMove refills to that same 5 and
// passes false, so bought moves don't set it off.
void GameScene::RefreshMove(bool isShow) {
  iMoveNum = LevelManage::Instance->iMove;
  iAliyunUseMoveNum = iAliyunMoveNum - iMoveNum;
  moveText->SetText(iMoveNum);
  if (isShow && iMoveNum == kWarnAtMoves) GameSceneFX::Instance->Play5MoveAnim();
}

// Does not decide the level, so play can go on after a refill. When the last goal pieces are still
// in flight, GetGameWinByChange is already true and no window opens; the win follows as they land.
void GameScene::GameOver() {
  if (decided_ || GetGameWinByChange()) return;
  if (UserData::GetSpecialOfferBuyMoveOpen() && openSpecialOfferWindowNum == 0) {
    openSpecialOfferWindowNum = 1;
    AliyunLog::Instance->EventLog(EMEventType::specialoffer, EMEventState::popup);
    UIManager::OpenUIWindow<SpecialOfferWindow>();
    UserData::Instance->AddSpecialOfferBuyMoveNum();
  } else {
    UIManager::OpenUIWindow<BuyMoveWindow>();
  }
  // Reported as the moves run out, before the player has chosen, so a level that goes on with
  // bought moves has been through here too.
  const int level = UserData::Instance->GetUserSelectLevel();
  if (FirstTimeToReport(fmt::format("LoseLevel{}", level))) Report(Firebase_EventName::LoseLevel, level);
}

// Once the level is decided it repeats the earlier outcome: true after a loss, false after a win.
bool GameScene::BookLoss() {
  if (decided_) return lost_;
  // Saved before the level counts as decided: a refusal leaves it open, for the same tap to book it again.
  UserData::Instance->GameLose();
  decided_ = lost_ = true;
  return true;
}

// The order of the two tests matters: retryOffered_ is set only after BookLoss has returned true.
// A refused save or a won level leaves it clear, and a second call after a loss stops here with no
// further window or log.
void GameScene::GiveUp(EMAdLocaltion interstitial, EMLevelState how) {
  if (!BookLoss() || std::exchange(retryOffered_, true)) return;
  AdsSdkMgr::Instance->OfferInterstitial(interstitial);
  UIManager::OpenUIWindow<RePlayWindow>();
  LogLevel(how);
}

// Measures from startTime, which Start sets, so it must not be called before Start.
void GameScene::LogLevel(EMLevelState state) const {
  AliyunLog::Instance->LevelLog(state, static_cast<float>(CountDown::GetTimeStamp() - startTime), dicUsePropCount);
}

void GameScene::OnClickWin() {
  StartWin();
  GameSceneProp::Instance->SetDebug(false);
}

// Goes through GameOver and so changes nothing on a decided level, whereas OnClickWin calls
// StartWin without looking at the goal.
void GameScene::OnClickLose() {
  GameOver();
  GameSceneProp::Instance->SetDebug(false);
}

void GameScene::OnClickBack() { GameEntry::ChangeScene(ApplicationManager::LevelScene); }
void GameScene::OnClickDebug() { CandyChange::Instance->isDebug = !CandyChange::Instance->isDebug; }

// Static, so it may run with no scene present; the shake then goes ahead. After a win it is
// dropped.
void GameScene::CameraShaker(float magnitude, float roughness, float fadeOutTime) {
  if (Instance && Instance->isWin) return;
  if (const auto shaker = CameraShakerManager::GetCameraShaker("Main Camera")) {
    shaker->ShakeOnce(magnitude, roughness, /*fadeInTime=*/0, fadeOutTime);
  }
}

void GameScene::DestroyCandyObject(Ref<Candy> obj, float time) {
  const Ref<PoolObject> pooled = obj->object->Get<PoolObject>();
  if (time == 0) {
    GameObjectManager::DestroyPoolObject(pooled);
  } else {
    GameObjectManager::DestroyPoolObject(pooled, time);
  }
}

}  // namespace mirvo

#include "level/game_scene.h"

#include "board/camera_shaker.h"
#include "board/candy_game_manage.h"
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
#include "level/game_scene_fx.h"
#include "level/game_scene_role.h"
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
  MIRVO_FIELDS(TargetMoveParent, moveParent, targetParent, top, targetDone, background1, targetIcon, scoreProgress,
               targetNum, moveText, scoreStars, litStars);
  MIRVO_HANDLERS(OnClickBack, OnClickDebug);
}

void GameScene::Awake() {
  Instance = this;
  UserData::Instance->nowStar = 0;
  UserData::Instance->isShowLimitedOfferWindow = false;
}

void GameScene::Start() {
  PlayMusic(Random::Decoration().Int(0, 2) == 0 ? AudioKey::bg_music_game1 : AudioKey::bg_music_game2);
  UserData::Instance->gameWin = false;
  background1->sprite = Sprite::Find(fmt::format("GameScene/BG/bg_{}", UserData::Instance->GetBGIndex()));
  GameSceneRole::Instance->PlayAnim("static", "static");
  startTime = CountDown::GetTimeStamp();
  const int level = UserData::Instance->GetUserSelectLevel();
  if (FirstTime(fmt::format("StartLevel_{}", level))) Report(Firebase_EventName::StartLevel, level);
}

void GameScene::Update() {
  // TODO: the back key opens the quit window, or closes the window on top.
  RollScore();
}

void GameScene::InitGameUI() {
  InitTarget();
  iMoveNum = LevelManage::Instance->iMove;
  moveText->SetText(iMoveNum);
  top->anchoredPosition = {0, GameEntry::GetFullWindow() ? kTopBarYOnTallScreen : kTopBarY};
  Timer::DelayCallBack(0.1f, {this, [this] { Board().UIFXObjParent->SetPosition(TargetMoveParent->Position()); }});
  StartRoutine(OpenIntro());
  InitScoreBar();
}

Routine GameScene::OpenIntro() {
  co_await Seconds(0.2f);
  // TODO: open the intro window, whose end starts the board.
  CandyGameManage::InstanceManage->InitEnd();
}

void GameScene::InitProp() {
  // TODO: turn the picked boosters and the streak bonuses into specials.
}

void GameScene::RefreshMove(bool isShow) {
  iMoveNum = LevelManage::Instance->iMove;
  iAliyunUseMoveNum = iAliyunMoveNum - iMoveNum;
  moveText->SetText(iMoveNum);
  if (isShow && iMoveNum == kWarnAtMoves) GameSceneFX::Instance->Play5MoveAnim();
}

Routine GameScene::GameWin() {
  co_await Seconds(1.2f);
  isWin = true;
  // TODO: the celebration, the win bonus and the win window.
}

void GameScene::GameOver() {
  // TODO: offer more moves, unless the goal is met.
}

void GameScene::OnClickBack() { GameEntry::ChangeScene(ApplicationManager::LevelScene); }
void GameScene::OnClickDebug() { CandyChange::Instance->isDebug = !CandyChange::Instance->isDebug; }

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

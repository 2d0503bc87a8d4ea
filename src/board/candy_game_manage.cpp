// The controller's start of a level, and its frame loop.
#include "board/candy_game_manage.h"

#include <optional>

#include "board/level_manage.h"
#include "board/rules/candy_change.h"
#include "board/rules/drop_manage.h"
#include "board/rules/remove_manage.h"
#include "config/champion_table.h"
#include "engine/application.h"
#include "engine/core/guarded_action.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/app/transition_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"
#include "level/game_scene_prop.h"
#include "level/game_scene_setting.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

constexpr float kBusyAtStart = 0.3f;
constexpr double kGravityInterval = 0.02;

struct LevelChoice {
  int level;
  int loseNum;
  bool isDifficult;
};

/// After the last level come the champion stages, which replay the levels of their table.
int ChampionLevel(int stage) {
  const int stages = EnumCount<ChampionLevelKey>();
  const int row = stage % stages;
  return DataChampionLevel::Instance->Numbered(row > 0 ? row : stages).Int(ChampionLevelType::Level);
}

LevelChoice ChooseLevel() {
  const UserData& user = *UserData::Instance;
  if (UserDataDifficult::Instance->isDifficultLevel) {
    return {UserDataDifficult::Instance->GetUserSelectLevel(), user.GetDifficultLoseNumByLevel(), true};
  }
  const bool isChampion = user.GetUserLevel() == UserData::GetMaxLevel();
  return {isChampion ? ChampionLevel(user.GetUserStageLevel()) : user.GetUserSelectLevel(), user.GetLoseNumByLevel(),
          false};
}

/// Takes the player back from a level that can't be played, and outlives its scene to say why in the hub.
class BrokenLevelExit : public Component {
 public:
  /// The save of the level's life that the disk refused, to be tried again from the hub; without one, the level could
  /// not be loaded.
  std::optional<SaveRefused> refusal;

 private:
  void Start() override { StartRoutine(Leave()); }

  Routine Leave() {
    // The transition drops a request that comes while it still fades.
    const auto isStill = [] { return !TransitionManager::Instance->IsChanging(); };
    co_await Until(isStill);
    GameEntry::ChangeScene(ApplicationManager::LevelScene);
    co_await Until([] { return Scenes::Current() == ApplicationManager::LevelScene; });
    co_await Until(isStill);
    // The play button is then at hand to try again, once the player has read why.
    if (refusal) {
      HearFailedAction(*refusal, [] { GameEntry::ChangeScene(ApplicationManager::GameScene); });
    } else {
      GameTopTip::Show(GameText(GameTextKey::Level_notLoaded));
    }
    object->Destroy();
  }
};

}  // namespace

MIRVO_COMPONENT(CandyGameManage);

void CandyGameManage::Describe(Schema& schema) {
  GameManage::Describe(schema);
  MIRVO_FIELDS(boomTime2);
}

void CandyGameManage::Awake() {
  GameManage::Awake();
  InstanceManage = this;
}

void CandyGameManage::Start() {
  isEditor = Application::RunningPlatform() == Platform::Windows;
  const LevelChoice choice = ChooseLevel();
  // Spent already where the player tapped Play.
  const bool started = UserData::Instance->TakeStartedLevel();
  try {
    InitGame(choice.level, choice.loseNum, choice.isDifficult);
  } catch (const LevelFileError& error) {
    Logger::Error("{}", error.what());
    if (started) UserData::Instance->CancelLevel(choice.isDifficult);
    CreateKept<BrokenLevelExit>("BrokenLevelExit");
    return;
  }
  // Winning gives the life back.
  try {
    if (!started) UserData::Instance->StartLevel(choice.isDifficult);
  } catch (const SaveRefused& refusal) {
    // A life that can't be spent would make the level free, and its result could not be kept either.
    CreateKept<BrokenLevelExit>("BrokenLevelExit")->refusal = refusal;
    return;
  }

  GameScene::Instance->InitGameUI();
  SetDelayTime(kBusyAtStart);
  stalemateTime_ = tipTime_ = Time::Now();
  GameScene::Instance->iAliyunMoveNum = LevelManage::Instance->iMove;
}

void CandyGameManage::InitEnd() {
  isInitGame = true;
  GameGuideManage::Instance->InitGuid();
}

void CandyGameManage::Update() {
  const GameScene* const scene = GameScene::Instance.Get();
  if (!isInitGame || isGameStalemate || !scene || scene->clickWinContinue) return;
  RemoveManage& matches = *RemoveManage::Instance;

  if (!scene->isWin) RemoveManage::checkStrawberryLock();
  if (IsBusy()) {
    if (!scene->isWin) matches.CheckRemove();
    return;
  }
  if (GameSceneSetting::Instance->isShowSetting) return;
  if (GameSceneProp::Instance->selectProp && !scene->isWin) {
    GameSceneProp::Instance->UseProp();
    return;
  }
  if (!scene->isWin) CandyChange::Instance->OnUpdata();
  if (CandyChange::Instance->isDebug) return;
  if (!scene->isWin) matches.CheckRemove();

  const bool gravityRan = StepGravity();
  RemoveManage::ChckShakeRemove();
  if (gravityRan && AllIdle()) WhileIdle();
  EndMove();
}

bool CandyGameManage::StepGravity() {
  if (Time::Now() - delayFallTime_ <= kGravityInterval) return false;
  delayFallTime_ = Time::Now();
  DropManage::Instance->FallingObject();
  return true;
}

void CandyGameManage::WhileIdle() {
  if (!GameGuideManage::Instance->isGuide && !GameScene::Instance->isWin) {
    CheckStalemate();
    CheckTip();
  }
  if (std::exchange(playCombo, false)) GameSceneFX::Instance->PlayCombo(removeIndex);
}

void CandyGameManage::EndMove() {
  CandyChange& change = *CandyChange::Instance;
  if (change.isSwitch && !change.checkRemove && CheckNone(false)) {
    change.isSwitch = false;
    change.checkTrigger = true;
  } else if (change.checkTrigger && CheckNone(false)) {
    change.SelectCandy = change.ChangeCandy = nullptr;
    change.checkTrigger = false;
    if (LevelManage::Instance->iMove == 0) GameScene::Instance->GameOver();
  }
}

}  // namespace mirvo

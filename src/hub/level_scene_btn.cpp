// The handlers of the hub's buttons and keys. Most wait until the arrival is over.
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"
#include "framework/audio/sounds.h"
#include "framework/language/language_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/back_key.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_mask_window.h"
#include "hub/level_scene.h"
#include "hub/level_scene_event.h"
#include "hub/level_scene_guid.h"
#include "level/windows/win_booking.h"
#include "meta/chests/treasure_chest_window.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

// LevelSceneEvent raises initEnd as the last step of Init or of the celebration. Until then the
// handlers that ask here do nothing, so the player cannot leave in the middle of it.
bool IsReady() { return LevelScene::Instance->initEnd; }

// The click is heard even when the hub is not ready; only the change of page waits.
void GoTo(LevelScene::Page page) {
  PlaySound(AudioKey::button);
  if (IsReady()) LevelScene::Instance->ChangePage(page);
}

// Whether the chest is full is decided by the caller at the moment of the click. A full one opens
// and reports its first opening, any other explains itself in tipWindow. The lesson is told of the
// click in both cases, but not when the hub was not ready.
void ClickChest(EMEventType chest, int chestType, bool isFull, std::string_view tipWindow,
                Firebase_EventName firstOpening) {
  if (!IsReady()) return;
  AliyunLog::Instance->EventLog(chest, EMEventState::clickicon);
  if (isFull) {
    UIManager::OpenTreasureChest(chestType);
    ReportOnce(firstOpening);
  } else {
    UIManager::OpenUIWindow(tipWindow);
  }
  LevelSceneGuid::Instance->GuidClick();
}

void FakeWin() {
  // Plays the part of LevelScene::Start, which opens the mask for a real win; the celebration
  // closes it.
  UIManager::OpenUIWindow<UIMaskWindow>();
  UserData& player = *UserData::Instance;
  // Booked as a win window books one, with all that the arrival shows owed.
  RecordManager::Atomically([&player] {
    // The win and its debts belong in one atomic step. Booked apart, a stop between them could
    // keep the win but lose what it still owes.
    player.GameWin(UserData::kAllStars);
    OweArrival(player, UserData::kAllStars);
  });
  // Set before InitLevelScene, because the celebration resets both as it begins; set afterwards
  // they could outlast it.
  player.nowStar = UserData::kAllStars;
  player.gameWin = true;
  LevelSceneEvent::Instance->InitLevelScene();
}

void OnBackKey() {
  // There may be no window in this layer, so the pointer is tested before its name is read.
  const Ref<UIWindowBase> busy = UIManager::UIStackManager()->GetLastUI(UIType::TopBar);
  // Closing the arrival's mask would let the player in on a hub that is not ready.
  if (!IsReady() || (busy && busy->object->name == "ShopLoadingWindow")) return;
  GoBack("LevelSceneExitGameWindow");
}

class LevelSceneBtn final : public Component {
  void Describe(Schema& schema) override {
    MIRVO_HANDLERS(ClickStarBox, ClickMagicBox, ClickShop, ClickLive, ClickHome, ClickTeam, ClickLeaderboard,
                   ClickAddLife, ClickAddGold, PlayGame, ClickSetting, ClickMainBG, ClickTest, ClickWin);
  }

  void Update() override {
    if (BackKeyPressed()) OnBackKey();
    // The shortcuts below exist only in the editor, and not while a text field has the focus,
    // where typing q or t would set them off.
    if (!Application::IsEditor() || InputField::Focused()) return;
    if (Input::KeyPressed(Key::Q)) OnBackKey();
    if (Input::KeyPressed(Key::T)) FakeWin();
  }

  void ClickStarBox() {
    ClickChest(EMEventType::starschest, kStarChest, UserData::Instance->CanUseStarBox(), "StarChestTipWindow",
               Firebase_EventName::New_38_Finish);
  }

  void ClickMagicBox() {
    ClickChest(EMEventType::levelchest, kLevelChest, UserData::Instance->GetCanUseMgicBox(), "LevelChestTipWindow",
               Firebase_EventName::New_46_Finish);
  }

  void ClickShop() { GoTo(LevelScene::kShop); }
  void ClickLive() { GoTo(LevelScene::kLives); }
  void ClickHome() { GoTo(LevelScene::kHome); }

  void ClickTeam() {
    GoTo(LevelScene::kTeam);
    // GoTo checks readiness only for itself, so the log needs its own test to leave out clicks
    // that changed nothing.
    if (IsReady()) AliyunLog::Instance->TeamLog(EMTeamType::chick);
  }

  void ClickLeaderboard() {
    GoTo(LevelScene::kLeaderboard);
    if (IsReady()) AliyunLog::Instance->TeamRankLog(EMTeamRankType::Click);
  }

  void ClickAddLife() {
    if (!IsReady()) return;
    // Infinite lives count as full whatever the number is, so the window for buying lives opens
    // only when a life could be added.
    if (UserData::Instance->GetInfiniteLife() || UserData::Instance->GetUserLife() >= UserData::kMaxLives) {
      GameTopTip::Show(LanguageManager::GetTextByKey(LanguageENKey::BuyLives_full));
    } else {
      UIManager::OpenUIWindow<BuyLivesWindow>();
    }
  }

  void ClickAddGold() {
    if (IsReady()) LevelScene::Instance->ChangePage(LevelScene::kShop);
  }

  void PlayGame() {
    if (!IsReady()) return;
    // LevelSceneEvent::Init reads this flag on the next arrival and opens the difficult levels'
    // window if it is set, so an ordinary game has to start with it cleared.
    UserDataDifficult::Instance->isDifficultLevel = false;
    LevelScene::PlayGame();
  }

  void ClickSetting() {
    if (IsReady()) UIManager::OpenUIWindow("SettingWindow");
  }

  void ClickMainBG() {
    // The picture is a plain button, which makes no sound of its own.
    PlaySound(AudioKey::button);
    UIManager::OpenUIWindow("PuzzleUIWindow");
  }
  void ClickTest() { UIManager::OpenUIWindow("CDKWindow"); }

  void ClickWin() {
    UserData& player = *UserData::Instance;
    if (player.GetUserLevel() < UserData::GetMaxLevel()) player.AddUserLevel();
    // Reads the level again after the line above. With a maximum of 100, a player raised from 99
    // to 100 gains a stage level in the same click; one at 50 gains only a level.
    if (player.GetUserLevel() == UserData::GetMaxLevel()) player.AddUserStageLevel();
    FakeWin();
  }
};

class LevelSceneExitGameWindow final : public UIWindowBase {
  void Describe(Schema& schema) override {
    // Registers what the base class describes, which this override would otherwise replace.
    UIWindowBase::Describe(schema);
    MIRVO_HANDLERS(ExitGame);
  }

  void ExitGame() { Application::Quit(); }
};

}  // namespace

MIRVO_COMPONENT(LevelSceneBtn);
MIRVO_COMPONENT(LevelSceneExitGameWindow);

}  // namespace mirvo

/*
 * Opens and closes the level's menu by sliding three buttons along a line. ClickSetting decides
 * whether a tap may toggle it, and Slide flips isShowSetting and animates the change while
 * isMoving keeps a second slide from starting. ClickExit closes the menu by the same route before
 * it opens the quit window.
 */
#include "level/game_scene_setting.h"

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/ui/ui_manager.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "level/level_orders.h"
#include "level/windows/exit_game_window.h"

namespace mirvo {
namespace {

constexpr float kClosedY = 60;
constexpr float kSlideSeconds = 0.2f, kStagger = 0.1f;

}  // namespace

MIRVO_COMPONENT(GameSceneSetting);

void GameSceneSetting::Describe(Schema& schema) {
  MIRVO_FIELDS(settingBG, SettingBtn, settingBGButton, settingDownBtn, musicObj, soundObj, exitObj, MusicClose,
               SFXClose, settingImg, closeImg);
  MIRVO_HANDLERS(ClickSetting, ClickSound, ClickMusic, ClickExit);
}

void GameSceneSetting::Refresh() {
  MusicClose->SetActive(!GameEntry::GetMusic());
  SFXClose->SetActive(!GameEntry::GetSFX());
}

void GameSceneSetting::ClickSetting() {
  // A menu that is open when the level is won must still close, since the board waits for it.
  const bool barred =
      !GameGuideManage::Instance->UseStting() || GameSceneProp::Instance->selectProp || GameScene::Instance->isWin;
  if (barred && !isShowSetting) return;
  PlaySound(AudioKey::button);
  // A tap during a slide still clicks, but does not toggle the menu.
  if (!isMoving) StartRoutine(Slide());
}

Routine GameSceneSetting::Slide() {
  isMoving = true;
  // Flipped before the animation, so the menu counts as open from the start of opening and as
  // closed from the start of closing.
  const bool opens = isShowSetting = !isShowSetting;
  Tween::Fade(settingBG, opens ? 0.82f : 0, 0.3f);
  SettingBtn->sprite = opens ? closeImg : settingImg;
  settingDownBtn->SetActive(opens);
  settingBGButton->SetActive(opens);
  // Raised before the buttons come out and lowered only after they are back, so they keep the
  // raised order for the whole slide.
  if (opens) SetOrder(kSpotlightOrder);

  // The one that goes farthest leaves first and comes back last.
  std::pair<Ref<Object>, float> stops[] = {{exitObj, 460}, {soundObj, 340}, {musicObj, 220}};
  if (!opens) std::ranges::reverse(stops);
  Tween last;
  float delay = 0;
  for (const auto& [button, y] : stops) {
    button->SetActive(true);
    // All moves last equally long and each starts later than the one before, so `last` ends last,
    // at 0.2 + 0.2 = 0.4 s. Waiting for it covers all three.
    last = Tween::MoveAnchored(button, {button->anchoredPosition.x, opens ? y : kClosedY}, kSlideSeconds).Delay(delay);
    delay += kStagger;
  }
  co_await last;

  if (!opens) SetOrder(kClosedMenuOrder);
  for (const auto& [button, y] : stops) button->SetActive(opens);
  isMoving = false;
}

void GameSceneSetting::SetOrder(int order) {
  exitObj->GetInParents<Canvas>()->order = order;
  // One above the sliding buttons, which so pass behind the settings button.
  SettingBtn->object->GetInParents<Canvas>()->order = order + 1;
}

void GameSceneSetting::ClickSound() {
  GameEntry::SetSFX();
  PlaySound(AudioKey::button);
  Refresh();
}

void GameSceneSetting::ClickMusic() {
  PlaySound(AudioKey::button);
  GameEntry::SetMusic();
  Refresh();
}

void GameSceneSetting::ClickExit() {
  ClickSetting();
  UIManager::OpenUIWindow<ExitGameWindow>();
}

}  // namespace mirvo

/*
 * Fills the small windows around the chests from the player's profile and the language tables as
 * they open. The star and level tips put a single number into their texts. The limited-time
 * chest's window picks its view once on opening, then refreshes the time left and watches for the
 * chest's end in Update. Pressing its open button only sets a flag and closes the window; the exit
 * routine reads that flag and opens the chest.
 */
#include "meta/chests/chest_windows.h"

#include <fmt/core.h>

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "meta/chests/treasure_chest_window.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

// Seconds between the start of the closing and the opening of the chest.
constexpr float kChestDelay = 0.2f;

}  // namespace

MIRVO_COMPONENT(StarChestTipWindow);
MIRVO_COMPONENT(LevelChestTipWindow);
MIRVO_COMPONENT(XianshibaoxiangWindow);

Routine ChestTipWindow::EnterAnim(UIAnimCallBack animComplete) {
  co_await UIWindowBase::EnterAnim(std::move(animComplete));
  co_await NextFrame();
}

Routine ChestTipWindow::PauserAnim(UIAnimCallBack animComplete) {
  co_await UIWindowBase::PauserAnim(std::move(animComplete));
  co_await NextFrame();
}

Routine ChestTipWindow::ExitAnim(UIAnimCallBack animComplete) {
  co_await UIWindowBase::ExitAnim(std::move(animComplete));
  co_await NextFrame();
}

void StarChestTipWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(infoText, StarChestTip_title, StarChestTip_tip, StarChestTip_btn);
}

void StarChestTipWindow::OnOpen() {
  // With 20 stars needed and 14 collected, the tip asks for 6 more.
  const int missing = UserData::GetUserStarBoxNeedNum() - UserData::Instance->GetUserStarBox();
  StarChestTip_title->SetText(LanguageManager::GetTextByKey(LanguageENKey::StarChestTip_title));
  StarChestTip_tip->SetText(LanguageManager::GetTextByKey(LanguageENKey::StarChestTip_tip, missing));
  StarChestTip_btn->SetText(LanguageManager::GetTextByKey(LanguageENKey::StarChestTip_btn));
}

void LevelChestTipWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(infoText, LevelChest_title, LevelChest_tip, LevelChest_btn);
}

void LevelChestTipWindow::OnOpen() {
  // The same level goes into both the info text and the tip.
  const int level = UserData::Instance->GetNexMagicBoxLevel();
  infoText->SetText(GameText(GameTextKey::Chest_reachLevel, {std::to_string(level)}));
  LevelChest_title->SetText(LanguageManager::GetTextByKey(LanguageENKey::LevelChest_title));
  LevelChest_tip->SetText(LanguageManager::GetTextByKey(LanguageENKey::LevelChest_tip, level));
  LevelChest_btn->SetText(LanguageManager::GetTextByKey(LanguageENKey::LevelChest_btn));
}

void XianshibaoxiangWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(UnFullObj, FullObj, UnFullProgress, UnFullProgressText, UnFullTime, Xianshibaoxiang_title,
               Xianshibaoxiang_tip, Xianshibaoxiang_tip2, Xianshibaoxiang_btn);
  MIRVO_HANDLERS(OpenBaoxiang);
}

void XianshibaoxiangWindow::OnOpen() {
  // Cleared at each opening, or a choice from an earlier one would open the chest when this one is
  // merely closed.
  isOpen = false;
  Xianshibaoxiang_title->SetText(LanguageManager::GetTextByKey(LanguageENKey::Xianshibaoxiang_title));
  // The two tips are crossed: the field of the first shows the second's text, which is read first.
  Xianshibaoxiang_tip->SetText(LanguageManager::GetTextByKey(LanguageENKey::Xianshibaoxiang_tip2));
  Xianshibaoxiang_tip2->SetText(LanguageManager::GetTextByKey(LanguageENKey::Xianshibaoxiang_tip));
  Xianshibaoxiang_btn->SetText(LanguageManager::GetTextByKey(LanguageENKey::Xianshibaoxiang_btn));

  UserData& user = *UserData::Instance;
  const int keys = user.GetXianshibaoxiangYaoshiNum(), needed = UserData::GetXianshibaoxiangNeedYaoshiNum();
  // Keys beyond the needed number still count as full.
  const bool full = keys >= needed;
  UnFullObj->SetActive(!full);
  FullObj->SetActive(full);
  if (full) return;
  // Cast before dividing, since 3 / 10 in integers would leave the bar empty instead of at 0.3.
  UnFullProgress->fillAmount = static_cast<float>(keys) / static_cast<float>(needed);
  UnFullProgressText->SetText(fmt::format("{}/{}", keys, needed));
  UnFullTime->SetText(user.GetXianshibaoxiangTime());
}

// Closing from here leaves isOpen as it is, so a chest that runs out while the player looks on
// closes the window without opening the chest.
void XianshibaoxiangWindow::Update() {
  if (!UIManager::IsOpen(this)) return;
  UnFullTime->SetText(UserData::Instance->GetXianshibaoxiangTime());
  if (!UserData::Instance->GetXianshibaoxiangOpen()) OnClickClose();
}

// The flag must be set before the close begins, because ExitAnim decides by it.
void XianshibaoxiangWindow::OpenBaoxiang() {
  isOpen = true;
  OnClickClose();
}

// Reports completion at once, in place of the base's animation, and then waits before it reads the
// flag.
Routine XianshibaoxiangWindow::ExitAnim(UIAnimCallBack animComplete) {
  animComplete();
  co_await Seconds(kChestDelay);
  if (isOpen) UIManager::OpenTreasureChest(kKeyChest);
}

}  // namespace mirvo

/*
 * Ties three player levels to the booster each one unlocks, and uses that one table for the gift,
 * the window's texts and icon, and the analytics event. The gift, the window and the claim each
 * look the row up anew by the player's current level, so they agree only while that level stays
 * the same. The second window places its mask by the state of the play window.
 */
#include "hub/windows/prop_unlock_windows.h"

#include <algorithm>
#include <array>

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "level/windows/level_start_window.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using enum LanguageENKey;

struct Unlock {
  int userLevel{};
  int propID{};
  LanguageENKey name{}, info{};
  // Empty for a booster whose claim is not reported.
  std::optional<Firebase_EventName> claimEvent;
};

constexpr std::array kUnlocks{
    Unlock{7, 4, PropUnlock_info_name_text_4, PropUnlock_info_text_4, Firebase_EventName::New_32_Finish},
    Unlock{12, 5, PropUnlock_info_name_text_5, PropUnlock_info_text_5, Firebase_EventName::New_62_Finish},
    Unlock{17, 6, PropUnlock_info_name_text_6, PropUnlock_info_text_6, std::nullopt},
};
constexpr int kGiftCount = 3;
constexpr Vec2 kMaskAboveOffer{0, 60}, kMaskWithoutOffer{0, -50};

/// Null at a level that unlocks nothing.
const Unlock* UnlockAt(int userLevel) {
  // Levels have to match exactly: 7 finds booster 4, while 8 finds nothing and gives null.
  const auto* const unlock = std::ranges::find(kUnlocks, userLevel, &Unlock::userLevel);
  return unlock == kUnlocks.end() ? nullptr : &*unlock;
}

const Unlock* DueUnlock() { return UnlockAt(UserData::Instance->GetUserLevel()); }

}  // namespace

void GiveUnlockGift(UserData& player) {
  if (const Unlock* const due = UnlockAt(player.GetUserLevel())) player.AddUserPropByID(due->propID, kGiftCount);
}

MIRVO_COMPONENT(PropUnlockWindow);
MIRVO_COMPONENT(PropUnlock2Window);

void PropUnlockWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(propIcon, PropUnlock_title, PropUnlock_info_text, PropUnlock_info_name_text);
  MIRVO_HANDLERS(OnClickClaim);
}

void PropUnlockWindow::OnOpen() {
  const Unlock* const due = DueUnlock();
  // At a level without an unlock the window still needs a row to show, and takes the last one,
  // booster 6.
  const Unlock& shown = due ? *due : kUnlocks.back();
  PropUnlock_title->SetText(
      LanguageManager::GetTextByKey(LanguageENKey::PropUnlock_title, UserData::Instance->GetUserSelectLevel()));
  propIcon->sprite = Sprite::Load(fmt::format("Prop/target_icon_{}c", shown.propID));
  PropUnlock_info_name_text->SetText(LanguageManager::GetTextByKey(shown.name));
  PropUnlock_info_text->SetText(LanguageManager::GetTextByKey(shown.info));
}

void PropUnlockWindow::OnClickClaim() {
  // Uses the row itself and not the fallback of OnOpen, so a level that unlocks nothing reports
  // nothing.
  if (const Unlock* const due = DueUnlock(); due && due->claimEvent) ReportOnce(*due->claimEvent);
  OnClickClose();
}

void PropUnlock2Window::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(maskBG);
}

void PropUnlock2Window::OnOpen() {
  const Ref<LevelStartWindow> below = UIManager::GetUI("PlayWindow").As<LevelStartWindow>();
  // Without a play window there is no offer to make room for, so the mask takes the lower place.
  const bool offerShown = below && below->isShowAD;
  maskBG->anchoredPosition = offerShown ? kMaskAboveOffer : kMaskWithoutOffer;
}

void PropUnlock2Window::OnClickClose() {
  UIWindowBase::OnClickClose();
  ReportOnce(Firebase_EventName::New_55_Finish);
}

}  // namespace mirvo

/*
 * One slot per starting booster is copied from a template, and each slot draws itself from the
 * player's stock and picks. Nothing about the pick is kept in the slot, so Refresh must run after
 * any change to either.
 */
#include "level/windows/select_prop.h"

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "level/windows/buy_prop_window.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kUnlockLevel = 10;

}  // namespace

MIRVO_COMPONENT(SelectProp);
MIRVO_COMPONENT(WindowCreateProp);

void SelectProp::Describe(Schema& schema) {
  MIRVO_FIELDS(propNum, lockText, propIcon, btnImage, propNumBadge, propAddIcon, propSelectIcon, unlockObj, lockObj,
               propNoneSprite, propSelectSprite);
  MIRVO_HANDLERS(Select_Prop);
}

void SelectProp::InitPropByID(int id) {
  propID = id;
  propIcon->sprite = RewardObj::Icon(id);
  Refresh();
}

void SelectProp::Refresh() {
  const bool unlocked = UserData::Instance->GetUserLevel() >= kUnlockLevel;
  unlockObj->SetActive(unlocked);
  lockObj->SetActive(!unlocked);
  // The label shows one more than the level compared above: the slot opens at 10 and the text says
  // 11.
  lockText->SetText(GameText(GameTextKey::level, {std::to_string(kUnlockLevel + 1)}));

  const int stock = UserData::Instance->GetUserPropByID(propID);
  // A pick counts only while there is stock, so a booster that has run out shows the plus sign and
  // not the tick.
  const bool picked = stock > 0 && UserData::Instance->GetSelectProp(propID);
  propNum->SetText(stock);
  propNumBadge->SetActive(stock > 0 && !picked);
  propAddIcon->SetActive(stock <= 0);
  propSelectIcon->SetActive(picked);
  btnImage->sprite = picked ? propSelectSprite : propNoneSprite;
}

void SelectProp::Select_Prop() {
  UserData& player = *UserData::Instance;
  // With no stock a tap leads to the shop window for this booster and leaves the pick alone.
  if (player.GetUserPropByID(propID) <= 0) return BuyPropWindow::Offer(propID);
  if (player.GetSelectProp(propID)) {
    player.UnSelectProp(propID);
  } else {
    player.SelectProp(propID);
  }
  Refresh();
}

void WindowCreateProp::Describe(Schema& schema) { MIRVO_FIELDS(selectProp); }

void WindowCreateProp::InitProp1_3() {
  // The slots are made once; a window shown again only redraws them, as copying anew would double
  // the row.
  if (!props.empty()) return UpProp();
  for (int id = 1; id <= UserData::kStartingBoosters; ++id) {
    const Ref<Object> slot = Copy(selectProp->object, selectProp->object->Parent());
    slot->name = fmt::format("Booster{}", id);
    props.emplace_back(slot->Get<SelectProp>())->InitPropByID(id);
  }
  // The template is only a pattern, so it is hidden once its copies stand beside it.
  selectProp->object->SetActive(false);
}

void WindowCreateProp::UpProp() {
  for (const Ref<SelectProp>& slot : props) slot->Refresh();
}

}  // namespace mirvo

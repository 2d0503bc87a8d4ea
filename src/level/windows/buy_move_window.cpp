#include "level/windows/buy_move_window.h"

#include "engine/core/guarded_action.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/game_scene_role.h"
#include "level/windows/level_badges.h"
#include "meta/shop/game_shop_window.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

/// By the refills bought so far.
constexpr GameTextKey kOffers[] = {GameTextKey::BuyMove_offer1, GameTextKey::BuyMove_offer2,
                                   GameTextKey::BuyMove_offer3};
constexpr float kOffScreen = 1200;
constexpr float kWarningSlide = 0.5f;
/// For a player who has bought the removal of advertisements.
constexpr int kVideosADay = 3;

/// The last entry also serves for all beyond it.
const auto& ForRefill(const auto& entries) {
  return entries[std::min(static_cast<std::size_t>(GameScene::Instance->buyMoveNum), std::size(entries) - 1)];
}

}  // namespace

MIRVO_COMPONENT(BuyMoveWindow);

void BuyMoveWindow::Describe(Schema& schema) {
  OutOfMovesWindow::Describe(schema);
  MIRVO_FIELDS(goldNumText, BuyMove_info, PropImage, PropImage2, buyMoveSprite, buyMoveSprite2, MainBtn, AdBtn,
               buymove1, buymove2);
  MIRVO_HANDLERS(OnClickBuyMove, OnClickADBuyMove);
}

void BuyMoveWindow::OnOpen() {
  Instance = this;
  isBuyMove = isClickClose = false;
  PlaySound(AudioKey::ui_revive);
  GameSceneRole::Instance->PlayAnim("3bu_loser", "static");

  Tween::Kill(buymove1);
  Tween::Kill(buymove2);
  buymove1->SetLocalPosition({0, 62});
  buymove2->SetLocalPosition({-kOffScreen, 0});
  buymove2->SetActive(false);
  PropImage->sprite = ForRefill(buyMoveSprite);
  PropImage->SetNativeSize();
  ShowStreakCrown(PropImage2, buyMoveSprite2);
  BuyMove_info->SetText(GameText(ForRefill(kOffers)));
  for (const Ref<Text>& price : goldNumText) price->SetText(RewardManager::MovePrice());

  const bool hasVideosLeft = !UserData::Instance->GetNoADS() || UserData::Instance->GetBuyMoveADNum() < kVideosADay;
  const bool offersVideo = GameScene::Instance->buyMoveNum == 0 && hasVideosLeft;
  AdBtn->SetActive(offersVideo);
  MainBtn->SetActive(!offersVideo);
}

// A button can still be hit while the window slides away, and must not sell again then.

void BuyMoveWindow::OnClickBuyMove() {
  if (windowStatus == WindowStatus::Open && UIManager::IsOnTop<BuyMoveWindow>() &&
      AffordsOrShops(RewardManager::MovePrice())) {
    RewardManager::Instance->BuyMove();
  }
}

void BuyMoveWindow::OnClickADBuyMove() {
  if (windowStatus != WindowStatus::Open) return;
  Report(Firebase_EventName::Ad_Reward_FreeMoves_Click);
  AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::buymoves);
}

void BuyMoveWindow::OnClickClose() {
  if (windowStatus != WindowStatus::Open) return;
  if (UserData::Instance->GetNowWinningStreak() <= 0 || isClickClose) {
    // The loss is booked at the tap, so that a refused save leaves the offer open to be refused again.
    if (GameScene::Instance) GameScene::Instance->BookLoss();
    return UIWindowBase::OnClickClose();
  }
  isClickClose = true;
  buymove2->SetActive(true);
  Tween::MoveLocalX(buymove1, kOffScreen, kWarningSlide);
  Tween::MoveLocalX(buymove2, 0, kWarningSlide);
}

Routine BuyMoveWindow::ExitAnim(UIAnimCallBack animComplete) {
  const Ref<GameScene> level = GameScene::Instance;
  co_await SlideOut();
  animComplete();
  if (isBuyMove || !level) co_return;
  // Booked already where the player refused the offer; a window closed otherwise books it here, with Try Again.
  GuardedAction([level] {
    if (level) level->GiveUp(EMAdLocaltion::InterstitialFail, EMLevelState::fail);
  });
}

}  // namespace mirvo

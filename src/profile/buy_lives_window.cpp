/*
 * Lets a level start while there are lives, and otherwise sells the missing ones. HasLifeOrOpens
 * opens the window for a player without a life; from then on Update redraws it from the profile
 * and closes it once infinite life is running. The gold button refills all missing lives in one
 * save, while the video button just asks for the video and changes no lives here.
 */
#include "profile/buy_lives_window.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "meta/shop/game_shop_window.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kGoldPerLife = 200;
/// For a player who has bought the removal of advertisements.
constexpr int kVideosADay = 5;

// Never negative: a stored count above five would read as full and cost nothing.
int MissingLives() { return std::max(UserData::kMaxLives - UserData::Instance->GetUserLife(), 0); }

}  // namespace

MIRVO_COMPONENT(BuyLivesWindow);

void BuyLivesWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(lifeTimeText, lifeText, goldNumText, nextLifeText, fullText, MainBtn, ADBtn);
  MIRVO_HANDLERS(OnClickBuyLife, OnClickADBuyMove);
}

bool BuyLivesWindow::HasLifeOrOpens() {
  if (UserData::Instance->GetInfiniteLife()) return true;
  // Lives that have come due are handed out before the count is read; otherwise a player whose
  // wait has just ended would be turned away.
  UserData::Instance->UpdataUserLife();
  if (UserData::Instance->GetUserLife() > 0) return true;
  UIManager::OpenUIWindow<BuyLivesWindow>();
  return false;
}

void BuyLivesWindow::OnOpen() {
  // Decided once per opening. Without the removal the video is on offer without a limit; with it,
  // a count of 4 still shows the video and 5 does not.
  const bool isShowAd = !UserData::Instance->GetNoADS() || UserData::Instance->GetBuyLivesADNum() < kVideosADay;
  MainBtn->SetActive(!isShowAd);
  ADBtn->SetActive(isShowAd);
  Report(Firebase_EventName::LivesShop_open);
  Update();
}

void BuyLivesWindow::Update() {
  if (UserData::Instance->GetInfiniteLife()) return OnClickClose();
  // In a level there is no hub to hand out the life whose time has come.
  UserData::Instance->UpdataUserLife();
  const bool full = MissingLives() == 0;
  fullText->SetActive(full);
  nextLifeText->SetActive(!full);
  lifeTimeText->object->SetActive(!full);
  lifeTimeText->SetText(full ? GameText(GameTextKey::Lives_full)
                             : UserData::Instance->GetLifeCountDown()->GetCurrentTimeMS());
  lifeText->SetText(UserData::Instance->GetUserLife());
  for (const Ref<Text>& price : goldNumText) price->SetText(MissingLives() * kGoldPerLife);
}

void BuyLivesWindow::OnClickBuyLife() {
  // Read once, so that the price checked, the gold taken and the lives given agree: with 2 lives
  // left, 3 are bought for 600 gold.
  const int lives = MissingLives();
  if (lives > 0 && !UserData::Instance->GetInfiniteLife()) {
    Logger::Info("OnClickBuyLife");
    if (!AffordsOrShops(lives * kGoldPerLife)) return;
    // Paid and given in one save: a refused save neither takes the gold nor gives the lives.
    RecordManager::Atomically([lives] {
      UserData::Instance->DelUserGold(lives * kGoldPerLife);
      UserData::Instance->AddUserLife(lives, "Buy Life");
    });
  }
  // Reached with nothing bought too, so a tap when the lives are already full just closes the
  // window.
  OnClickClose();
}

void BuyLivesWindow::OnClickADBuyMove() {
  Report(Firebase_EventName::Ad_Reward_Giftlive_Click);
  AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::freelife);
}

}  // namespace mirvo

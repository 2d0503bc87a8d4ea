/*
 * Runs the opening of a chest, from its fall into the window to the claim of its three cards.
 * InitTreasureChest sets up a round; opening it draws a reward for each slot, saves them, and only
 * then plays the clips, whose events deal the cards one after another. The last card turns the
 * open button into a claim button. After a first claim, the star and level chests start a second
 * round that a video opens, with its own draw but without using up another chest. Boosters and
 * lives are granted in the save, while gold stays owed until the window ends and sends the sum of
 * both rounds flying.
 */
#include "meta/chests/treasure_chest_window.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/chest_tables.h"
#include "engine/assets/template.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_event.h"
#include "hub/level_scene_fx.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using enum Firebase_EventName;

/// What differs between the three chests.
struct ChestKind {
  LanguageENKey title;
  // Template of the chest's figure, whose skeleton also raises the events that deal the cards.
  std::string_view figure;
  /// The name under which lives beyond the cap go into the box.
  std::string_view livesLabel;
  EMPropsGetLocaltion logLocation;
  /// Once an install: the first opening, the first claim, the first choice about the video.
  Firebase_EventName openEvent, claimEvent, videoEvent;
  /// The chest that a video opens again; the limited-time chest never offers one.
  EMAdLocaltion placement;
  // Reported at every press of the video button, unlike the events above.
  Firebase_EventName videoClick;
};

// In the order of the chest types, which count from 1: KindOf takes type 2 to the second entry. A
// new type needs its entry at the matching place.
constexpr std::array kChests{
    ChestKind{LanguageENKey::LevelScene_starchest, "FXPre/UI/fx_ui_xingxingbaoxiang/fx_ui_xingxingbaoxiang",
              "Star Chest", EMPropsGetLocaltion::starschest, New_39_Finish, New_40_Finish, New_41_Finish,
              EMAdLocaltion::chest1, Ad_Reward_StarChest_Click},
    ChestKind{LanguageENKey::LevelScene_levelchest, "FXPre/UI/fx_ui_guankabaoxiang/fx_ui_guankabaoxiang", "Level Chest",
              EMPropsGetLocaltion::levelchest, New_47_Finish, New_48_Finish, New_49_Finish, EMAdLocaltion::chest2,
              Ad_Reward_LvChest_Click},
    ChestKind{LanguageENKey::Xianshibaoxiang_title, "FXPre/UI/fx_ui_xianshibaoxiang/fx_ui_xianshibaoxiang", "Victory",
              EMPropsGetLocaltion::xianshi, New_47_Finish, New_48_Finish, New_49_Finish, EMAdLocaltion::chest2,
              Ad_Reward_LvChest_Click},
};

const ChestKind& KindOf(int chestType) { return kChests.at(static_cast<std::size_t>(chestType - 1)); }

/// Where each card swings to as it turns, where it comes to rest and how fast, how long after its start the next
/// step comes, and where the outer cards are nudged to before they land.
struct CardPath {
  // holdSeconds counts from the card's start, not from the moment it settles; settleSeconds is the
  // length of the last move.
  float turnX{}, restX{}, settleSeconds{}, holdSeconds{};
  std::optional<float> nudgeX;
};

constexpr std::array kCardPaths{
    CardPath{120, -235, 0.1f, 0.576f, -225.f},
    CardPath{-10, 0, 0.06f, 0.536f, std::nullopt},
    CardPath{-120, 235, 0.1f, 0.576f, 225.f},
};
/// The chest's clip that deals each card.
constexpr std::array<std::string_view, TreasureChestWindow::kSlots> kDealingClips{"open", "open2", "open3"};

constexpr Vec2 kChestPlace{0, -62};
constexpr Vec2 kCardStart{0, 80};
// The card first rises 25 above its row and drops into it as it settles.
constexpr float kCardTop = 450, kCardRow = 425;
constexpr float kFlightScale = 1.3f;
// Length of each of the first three moves: the rise, the turn to edge-on and the turn back.
constexpr float kStep = 0.17f;
/// From the card's start: its swing aside as it turns, and its flight to its place in the row.
constexpr float kSwingSeconds = 0.136f, kSettleAt = 0.476f;
constexpr float kNudgeSeconds = 0.05f;
constexpr float kTurnTilt = 8;
// Time scale while the player hurries the cards along.
constexpr float kFastTime = 1.6f;
constexpr float kShrinkSeconds = 0.08f;
constexpr float kEffectSeconds = 2;

constexpr std::string_view kCardTemplate = "UI/TreasureChestWindow/TreasureChesCard";
constexpr std::string_view kLight = "FXPre/UI/fx_ui_baoxiang_light/fx_baoxiang_light";
constexpr std::string_view kSparkles = "FXPre/UI/fx_ui_baoxiang_light/fx_baoxiang_lizi";
constexpr std::string_view kTurnOver = "FXPre/UI/fx_ui_baoxiang_fanpai/fx_ui_baoxiang_fanpai";

/// Calls `visit` with the chest's own table.
template <class Visit>
decltype(auto) VisitTable(int chestType, Visit&& visit) {
  // The tables are of different types, so the visitor is generic, and it must return the same type
  // for each of them. Types other than the star and level chests read the limited-time chest's
  // table.
  switch (chestType) {
    case kStarChest: return visit(*DataConfigStarChest::Instance);
    case kLevelChest: return visit(*DataConfigLevelChest::Instance);
    default: return visit(*DataConfigTreasureChest::Instance);
  }
}

int CellOf(int chestType, std::string_view key, ChestColumn column) {
  return VisitTable(chestType, [&](const auto& table) { return table.Int(key, column); });
}

}  // namespace

MIRVO_COMPONENT(TreasureChestWindow);
MIRVO_COMPONENT(TreasureChesCard);

void TreasureChestWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(titleText, bgImg, clickBtn, clickADBtn, topCloseBtn, btnText);
  MIRVO_HANDLERS(OnClickOpen, OnClickADOpen, OnClickTopClose, ClickWindow);
}

// Returns the first key at which the running total reaches r. With weights 10, 30 and 60, r up to
// 10 gives the first key, 11 to 40 the second and 41 to 100 the third. An empty list, or r beyond
// the total, gives an empty key.
std::string TreasureChestWindow::KeyAt(const ChestWeights& weights, int r) {
  int total = 0;
  for (const auto& [key, weight] : weights) {
    total += weight;
    if (total >= r) return key;
  }
  return {};
}

std::string TreasureChestWindow::GetRandomKey(const ChestWeights& weights, Random& random) {
  int sum = 0;
  for (const auto& entry : weights) sum += entry.second;
  return KeyAt(weights, random.Int(0, sum));
}

// Splits the chest's table into one weighted list per card. Positions count from 1, so a row with
// position 3 goes into the list at index 2; rows with a position outside the slots are left out.
std::array<ChestWeights, TreasureChestWindow::kSlots> TreasureChestWindow::SlotWeights(int chestType) {
  return VisitTable(chestType, [](const auto& table) {
    std::array<ChestWeights, kSlots> slots;
    for (const auto& row : table.Rows()) {
      const int pos = row.Int(ChestColumn::Pos);
      if (pos >= 1 && pos <= kSlots) {
        slots[static_cast<std::size_t>(pos - 1)].emplace_back(row[ChestColumn::Key], row.Int(ChestColumn::Weight));
      }
    }
    return slots;
  });
}

// The key must come from the same chest's table, as each chest has its own.
int TreasureChestWindow::GetRewardID(int chestType, std::string_view key) {
  return CellOf(chestType, key, ChestColumn::Reward);
}

int TreasureChestWindow::GetRewardNum(int chestType, std::string_view key) {
  return CellOf(chestType, key, ChestColumn::Number);
}

// ShowEnd also calls this between the two rounds, to let the buttons act again. InitTreasureChest
// has to follow, since it sets isADEnd for the round.
void TreasureChestWindow::OnOpen() {
  isPlayVideo = isADEnd = false;
  IsCanClickBT = true;
  Instance = this;
  topCloseBtn->SetActive(false);
}

void TreasureChestWindow::OnClose() {
  // A window closed in the middle of its cards must not leave the game fast.
  Time::SetScale(1);
  ClearChest();
  // Gold that a draw was given and that no flight has taken to the purse, as when the window is closed from outside.
  if (const int gold = std::exchange(owedGold_, 0); gold > 0) UserData::Instance->PayOwed(UserData::Owed::Gold, gold);
}

// Completes at once, without the base's animation: the falling chest is the entrance.
Routine TreasureChestWindow::EnterAnim(UIAnimCallBack animComplete) {
  animComplete();
  co_await NextFrame();
}

Routine TreasureChestWindow::PauserAnim(UIAnimCallBack animComplete) {
  animComplete();
  co_await NextFrame();
}

Routine TreasureChestWindow::ExitAnim(UIAnimCallBack animComplete) {
  animComplete();
  co_await NextFrame();
}

// Sets up one round. With adMode it is the second, which a video opens and which can be declined
// with the close button.
void TreasureChestWindow::InitTreasureChest(int type, bool adMode) {
  isADEnd = adMode;
  // Keeps the type within the table of kinds, where KindOf would otherwise throw.
  chestType = std::clamp(type, kStarChest, kKeyChest);
  clickOpen = playEnd = false;
  // The video's round keeps chestTaken_, so its draw does not use up another chest.
  if (!adMode) chestTaken_ = drawPending_ = false;

  titleText->SetText(LanguageManager::GetTextByKey(KindOf(chestType).title));
  topCloseBtn->SetActive(adMode);
  ShowButton(clickBtn, !adMode);
  ShowButton(clickADBtn, adMode);
  // The video button takes the open button's place.
  clickADBtn->SetLocalPosition({0, clickBtn->LocalPosition().y});
  btnText->SetText(GameText(GameTextKey::TreasureChestWindow_Open));
  // ShowEnd shrank the buttons to nothing, so a second round would start with invisible ones.
  clickBtn->SetScale(1);
  clickADBtn->SetScale(1);
  topCloseBtn->SetScale(1);

  tempLists = SlotWeights(chestType);
  if (adMode) {
    AliyunLog::Instance->AdsLog(EMADType::video, KindOf(chestType).placement, EMADState::exposure, EMADPlatform::none);
  }

  // The figure of the round before has to go before its reference is overwritten.
  ClearChest();
  treasureChest = Spawn(KindOf(chestType).figure, bgImg);
  treasureChest->SetLocalPosition(kChestPlace);
  treasureChest->SetScale(1);
  treasureChestAnim = treasureChest->GetInChildren<Skeleton>();
  treasureChestAnim->Play("diaoluo");
  // The figure that finished, which may be one the window has already let go of.
  treasureChestAnim->onComplete.Add({this, [figure = treasureChestAnim](std::string_view clip) {
                                       if (clip == "diaoluo") figure->Play("static", /*loop=*/true);
                                     }});
  // The cards hang on these events: without them the chest opens but deals nothing, and the claim
  // never appears.
  treasureChestAnim->onEvent.Add({this, &TreasureChestWindow::OnChestEvent});
  PlaySound(AudioKey::ui_box);
}

// Centres a button that is shown and keeps its height; a hidden one stays where it is.
void TreasureChestWindow::ShowButton(Ref<Object> button, bool shown) {
  button->SetActive(shown);
  if (shown) button->SetLocalPosition({0, button->LocalPosition().y});
}

// Empties each reference along with its object, so that it can run again: ShowEnd calls it, and so
// does OnClose afterwards.
void TreasureChestWindow::ClearChest() {
  Tween::Kill(treasureChest);
  for (Ref<Object>& card : cards) {
    if (card) card->Destroy();
    card = {};
  }
  if (fx_baoxiang_lizi) fx_baoxiang_lizi->Destroy();
  if (treasureChest) treasureChest->Destroy();
  fx_baoxiang_lizi = treasureChest = {};
  treasureChestAnim = {};
}

// Draws the three rewards and saves them, together with the use of the chest in the first round.
// The members that the cards are dealt from are filled here, so it must come before OpenChest.
void TreasureChestWindow::BookDraw() {
  // The flag stays set until the save has gone through. An attempt repeated after a refused save
  // therefore grants the rewards already drawn instead of drawing new ones.
  if (!std::exchange(drawPending_, true)) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      rewardKey[slot] = GetRandomKey(tempLists[slot], Random::Game());
      rewards[slot] = {GetRewardID(chestType, rewardKey[slot]), GetRewardNum(chestType, rewardKey[slot])};
    }
  }
  // Read before the flag changes below, as it also decides whether the hub is refreshed.
  const bool takeChest = !chestTaken_;
  // The chest and its draw in one save, so that a kill between them neither keeps the chest with its reward nor loses
  // both; the draw's gold is owed until it flies after the last Claim.
  const int gold = DrawnGold();
  RecordManager::Atomically([&] {
    if (takeChest) TakeChest();
    GrantDraw(gold);
  });
  drawPending_ = false;
  chestTaken_ = true;
  // Adds up over the rounds: 50 from the first draw and 30 from the video's fly as 80.
  owedGold_ += gold;
  const ChestKind& kind = KindOf(chestType);
  // Logged after the save, so that a refused attempt leaves no entries.
  for (const RewardObj& reward : rewards) {
    AliyunLog::Instance->PropLog(kind.logLocation, EMUsePropLocaltion::none, reward.rewardID, reward.rewardNum, true);
  }
  if (takeChest) ShowChestTaken();
}

// Starts the first dealing clip. From here the clip's event deals a card, and each card but the
// last starts the next clip.
void TreasureChestWindow::OpenChest() {
  clickOpen = true;
  treasureChestAnim->Play("open");
  clickBtn->SetActive(false);
  clickADBtn->SetActive(false);
}

// One button with two roles: it opens the chest until the last card has landed, and then claims.
void TreasureChestWindow::OnClickOpen() {
  if (!IsCanClickBT) return;
  const ChestKind& kind = KindOf(chestType);
  if (!playEnd) {
    // The draw is kept before a card shows it.
    BookDraw();
    // Blocks further presses until the last card has landed and its short pause is over.
    IsCanClickBT = false;
    isPlayVideo = false;
    if (chestType == kKeyChest) PlaySound(AudioKey::ui_unlocking);
    OpenChest();
    ReportOnce(kind.openEvent);
  } else {
    IsCanClickBT = false;
    // A video is offered after the first draw only, and not for the limited-time chest.
    StartRoutine(ShowEnd(!isPlayVideo && chestType != kKeyChest));
    ReportOnce(kind.claimEvent);
  }
}

// Only asks for the video. The draw waits for VideoCallBack, so a video that earns no reward
// changes nothing here.
void TreasureChestWindow::OnClickADOpen() {
  if (!IsCanClickBT || !isADEnd || clickOpen || isShowEnd) return;
  const ChestKind& kind = KindOf(chestType);
  ReportOnce(kind.videoEvent);
  Report(kind.videoClick);
  AdsSdkMgr::Instance->ShowRewardVideo(kind.placement);
}

void TreasureChestWindow::VideoCallBack() {
  // A reward that comes late, twice, or after the close button, finds the chest taken already.
  if (!UIManager::IsOpen(this) || !isADEnd || clickOpen || isShowEnd) return;
  // The second draw, which the video earned, is on the disk before its cards show it.
  BookDraw();
  topCloseBtn->SetActive(false);
  // Makes the claim that follows end the window instead of offering another video.
  isPlayVideo = true;
  OpenChest();
}

// Declines the second draw; the first one is already saved. Both this and the video button report
// the same event, since either is the player's choice.
void TreasureChestWindow::OnClickTopClose() {
  if (!isADEnd || clickOpen || isShowEnd) return;
  isPlayVideo = false;
  StartRoutine(ShowEnd(/*showAD=*/false));
  ReportOnce(KindOf(chestType).videoEvent);
}

// Has an effect only between the opening and the last card. The speed lasts until the next card
// begins, so each later card needs its own tap.
void TreasureChestWindow::ClickWindow() {
  if (clickOpen && !playEnd && !isShowEnd) Time::SetScale(kFastTime);
}

// Shows the light for each such event, and deals a card when the current clip is one of the
// dealing clips. The clip's place in the list is the card's slot: "open2" deals slot 1.
void TreasureChestWindow::OnChestEvent(std::string_view event) {
  if (event != "light_star") return;
  const Ref<Object> light = SpawnEffect(kLight, bgImg, kEffectSeconds);
  light->SetLocalPosition({0, 0});
  const auto* const dealt = std::ranges::find(kDealingClips, treasureChestAnim->CurrentClip());
  if (dealt == kDealingClips.end()) return;
  PlaySound(AudioKey::ui_card_out);
  StartRoutine(PlayCard(static_cast<int>(dealt - kDealingClips.begin())));
}

// Moves one card from the chest to its place in the row and turns it over on the way. Its waits
// are matched to the tweens, so a changed duration needs its wait changed too.
Routine TreasureChestWindow::PlayCard(int index) {
  const auto slot = static_cast<std::size_t>(index);
  const CardPath& path = kCardPaths[slot];
  const bool last = slot == kSlots - 1;
  if (last) {
    fx_baoxiang_lizi = Spawn(kSparkles, bgImg);
    fx_baoxiang_lizi->SetLocalPosition({0, 0});
  }
  // The first card keeps a speed that was set while the chest was opening; the later ones start at
  // normal speed.
  if (index > 0) Time::SetScale(1);

  // Kept in its slot so that ShowEnd and ClearChest can find it. As a child of the chest, the card
  // is placed relative to it.
  const Ref<Object> card = cards[slot] = Spawn(kCardTemplate, treasureChest);
  const Ref<TreasureChesCard> face = card->Get<TreasureChesCard>();
  card->SetScale(0);
  card->SetLocalPosition(kCardStart);
  Tween::Scale(card, kFlightScale, kStep);
  Tween::MoveLocalY(card, kCardTop, kStep);
  co_await Seconds(kStep);
  // Edge-on and tilted, then back with its face up.
  Tween::Rotate(card, kTurnTilt, kStep);
  // At zero width the face cannot be seen, which hides the change of its picture in InitCard.
  Tween::Scale(face->Face(), Vec2{0, 1}, kStep).Ease(Ease::InSine);
  co_await Seconds(kStep);
  face->InitCard(chestType, rewardKey[slot]);
  PlaySound(AudioKey::ui_card_fly);
  Tween::Rotate(card, 0, kStep);
  Tween::Scale(face->Face(), Vec2{1, 1}, kStep).Ease(Ease::OutSine);
  Tween::MoveLocalX(card, path.turnX, kSwingSeconds);
  // 0.476 - 2 * 0.17 leaves 0.136 seconds, exactly the swing. The next move also sets x, so it
  // must not start earlier.
  co_await Seconds(kSettleAt - 2 * kStep);
  Tween::MoveLocal(card, {path.restX, kCardRow}, path.settleSeconds);
  Tween::Scale(card, 1, path.settleSeconds);
  // Leaves 0.1 seconds for the outer cards and 0.06 for the middle one, the same as their settling
  // moves.
  co_await Seconds(path.holdSeconds - kSettleAt);
  // The outer cards slip 10 units towards the middle: the left one from -235 to -225.
  if (path.nudgeX) {
    Tween::MoveLocalX(card, *path.nudgeX, kNudgeSeconds);
    co_await Seconds(kNudgeSeconds);
  }

  PlaySound(AudioKey::ui_card_end);
  SpawnEffect(kTurnOver, card, kEffectSeconds);
  // The next clip starts only now, so the cards come one at a time.
  if (!last) {
    treasureChestAnim->Play(kDealingClips[slot + 1]);
    co_return;
  }
  Time::SetScale(1);
  // From here the open button claims, and taps no longer speed up time.
  playEnd = true;
  clickADBtn->SetActive(false);
  ShowButton(clickBtn, true);
  btnText->SetText(GameText(GameTextKey::Common_Claim));
  // After the first draw, a tap within this pause claims nothing.
  co_await Seconds(0.2f);
  IsCanClickBT = true;
}

// Shrinks everything away, then either sets up the video's round or sends the gold off and closes
// the window.
Routine TreasureChestWindow::ShowEnd(bool showAD) {
  isShowEnd = true;
  IsCanClickBT = false;
  Time::SetScale(1);
  for (const Ref<Object>& button : {clickBtn, clickADBtn, topCloseBtn}) Tween::Scale(button, 0, kShrinkSeconds);
  // Without a first card the video was declined, and only the chest is left to shrink.
  if (cards[0]) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      if (!cards[slot]) continue;
      // The cards shrink in turn, after 0.08, 0.16 and 0.24 seconds. The last is gone at 0.32,
      // when the chest starts; it ends at 0.4, within the wait of 0.52.
      const Tween shrink = Tween::Scale(cards[slot], 0, kShrinkSeconds).Delay(kShrinkSeconds * (slot + 1));
      if (slot == kSlots - 1) {
        shrink.OnComplete({this, [this] {
                             if (fx_baoxiang_lizi) fx_baoxiang_lizi->Destroy();
                           }});
      }
    }
    Tween::Scale(treasureChest, 0, kShrinkSeconds).Delay(4 * kShrinkSeconds);
    co_await Seconds(0.52f);
  } else {
    Tween::Scale(treasureChest, 0, kShrinkSeconds);
    co_await Seconds(kShrinkSeconds);
  }
  ClearChest();
  co_await Seconds(0.2f);
  isShowEnd = false;

  if (showAD) {
    // The order matters: OnOpen clears isADEnd, which InitTreasureChest then sets for the video's
    // round.
    OnOpen();
    InitTreasureChest(chestType, /*adMode=*/true);
    co_return;
  }
  // Every draw was kept as its cards were dealt: what is left is the flight of their gold.
  if (const int gold = std::exchange(owedGold_, 0); gold > 0) {
    LevelSceneFX::AddPaidGold(gold, chestType == kKeyChest && !UserData::Instance->GetRateUs());
  }
  // The owed gold was set to zero above, so OnClose does not pay it a second time.
  UIManager::CloseUIWindow(this);
}

// Uses up the chest in the profile. BookDraw calls it inside its save, and in the first round
// only.
void TreasureChestWindow::TakeChest() const {
  switch (chestType) {
    case kStarChest: UserData::Instance->UseStarBox(); break;
    case kLevelChest: UserData::Instance->AddNexMagicBoxLevel(); break;
    default: UserData::Instance->SetXinshibaoxiangEnd();
  }
}

// Brings the hub's star or level chest up to date, if the hub is there, once the save has gone
// through.
void TreasureChestWindow::ShowChestTaken() const {
  if (!LevelSceneEvent::Instance) return;
  if (chestType == kStarChest) LevelSceneEvent::Instance->InitStarBox();
  if (chestType == kLevelChest) LevelSceneEvent::Instance->InitMagicBox();
}

int TreasureChestWindow::DrawnGold() const {
  int gold = 0;
  for (const RewardObj& reward : rewards) {
    if (reward.IsGold()) gold += reward.rewardNum;
  }
  return gold;
}

// Grants boosters and lives at once, but only notes the gold as owed, because it reaches the purse
// when it flies.
void TreasureChestWindow::GrantDraw(int gold) const {
  for (const RewardObj& reward : rewards) {
    if (!reward.IsGold()) AddReward(reward.rewardID, reward.rewardNum);
  }
  UserData::Instance->Owe(UserData::Owed::Gold, gold);
}

// Gold does not come here, as GrantDraw filters it out. Whatever is not lives goes in as a booster
// by its ID.
void TreasureChestWindow::AddReward(int id, int num) const {
  if (id == RewardObj::kLives) {
    UserData::Instance->AddUserLife(num, KindOf(chestType).livesLabel);
  } else {
    UserData::Instance->AddUserPropByID(id, num);
  }
}

void TreasureChesCard::Describe(Schema& schema) {
  MIRVO_FIELDS(bgImg, rewardImage, titileText, numText, rewardx2, boxImg1, boxImg2);
}

// Puts the card's back up and hides all that would give the reward away until InitCard turns it.
void TreasureChesCard::Start() {
  bgImg->sprite = boxImg1;
  rewardImage->object->SetActive(false);
  titileText->object->SetActive(false);
  numText->object->SetActive(false);
  rewardx2->SetActive(false);
}

// The turn scales this object while the flight scales the whole card, so the two tweens do not
// disturb each other.
Ref<Object> TreasureChesCard::Face() const { return bgImg->object; }

// Switches to the front and reads the reward anew by its key, so the chest type must be the one
// that the key was drawn from.
void TreasureChesCard::InitCard(int chestType, std::string_view key) {
  const int id = TreasureChestWindow::GetRewardID(chestType, key);
  bgImg->sprite = boxImg2;
  rewardImage->object->SetActive(true);
  rewardImage->sprite = RewardObj::Icon(id);
  rewardx2->SetActive(false);
  titileText->object->SetActive(true);
  numText->object->SetActive(true);
  titileText->SetText(
      VisitTable(chestType, [&](const auto& table) { return table.GetContentByKeyAndType(key, ChestColumn::Name); }));
  numText->SetText(fmt::format("+{}", TreasureChestWindow::GetRewardNum(chestType, key)));
}

}  // namespace mirvo

/*
 * Shows progress through the difficult levels, pays out milestones and starts the next level. The
 * count of levels passed gives the milestones reached, and the count of claims gives the next row
 * to pay, so the difference is what can still be claimed. A claim is granted and saved first; the
 * gift, its burst and the flying rewards are only a show that follows. That show runs from
 * OnClickReward through the skeleton's events to ShowRewards and ShowPrompt, and ends with
 * OnClickContinue. Three flags keep taps from overlapping its steps, and OnOpen resets them.
 */
#include "meta/events/difficult_level_window.h"

#include <algorithm>
#include <utility>

#include "engine/assets/template.h"
#include "engine/core/logger.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/app/game_entry.h"
#include "framework/language/language_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_fx.h"
#include "platform/aliyun_log.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

constexpr Vec2 kTopBarOnTallScreen{0, -60}, kTopBar{0, -25};
constexpr float kMaskAlpha = 0.8f;
// One place for each of a milestone's two rewards; ShowRewards stops at the shorter of this and
// the reward list.
constexpr std::array<Vec2, 2> kRewardPlaces{Vec2{-120, 0}, Vec2{120, 0}};
constexpr std::string_view kGift = "FXPre/UI/fx_ui_lihelingqu/fx_ui_lihelingqu";
constexpr std::string_view kGiftBurst = "FXPre/UI/fx_ui_lihelingqu/fx_ui_lihelingqu_boom";
constexpr std::string_view kSparkles = "FXPre/UI/fx_ui_lihelingqu/fx_ui_lihelingqulizi";
constexpr std::string_view kRewardItem = "LevelScene/GivePropsUI2";

// Gold and lives have their own calls; every other id is added as a prop. ClaimNext calls this
// inside its atomic save, so the grant and the claim count are kept together.
void Grant(const RewardObj& reward) {
  AliyunLog::Instance->PropLog(EMPropsGetLocaltion::difficultypack, EMUsePropLocaltion::none, reward.rewardID,
                               reward.rewardNum, true);
  UserData& player = *UserData::Instance;
  switch (reward.rewardID) {
    case RewardObj::kGold: player.AddUserGold(reward.rewardNum); break;
    case RewardObj::kLives: player.AddUserLife(reward.rewardNum, "Level"); break;
    default: player.AddUserPropByID(reward.rewardID, reward.rewardNum);
  }
}

Ref<Image> MaskImage(Ref<Object> mask) { return mask->Get<Image>(); }

}  // namespace

MIRVO_COMPONENT(DifficultLevelWindow);
MIRVO_COMPONENT(DifficultReward);

DifficultProgress DifficultProgress::Of(int passed) {
  const auto& milestones = DifficultLevelWindow::kMilestones;
  // The first milestone above the levels passed, so one that is met exactly counts as reached.
  // With 7 passed, next is 10, reached is 2 and the preview is row 2, the third. With 20 passed
  // there is no next: reached is 5, and next and preview keep their defaults.
  const auto* const next = std::ranges::upper_bound(milestones, passed);
  const int reached = static_cast<int>(next - milestones.begin());
  if (next == milestones.end()) return {.reached = reached};
  // The cast needs the table's rows in the order of the milestones, counted from 0.
  return {.reached = reached, .next = *next, .preview = static_cast<ConfigDifficultyKey>(reached)};
}

std::array<RewardObj, 2> DifficultProgress::RewardsOf(ConfigDifficultyKey row) {
  const DataConfigDifficulty& table = *DataConfigDifficulty::Instance;
  using enum ConfigDifficultyType;
  return {RewardObj{table.Int(row, id1), table.Int(row, num1)}, RewardObj{table.Int(row, id2), table.Int(row, num2)}};
}

std::vector<RewardObj> DifficultLevelWindow::ClaimNext() {
  UserDataDifficult& difficult = *UserDataDifficult::Instance;
  const int taken = difficult.GetRewardCount();
  // The claims taken are also the index of the next row to pay, so the oldest unpaid milestone
  // goes first, one a call. With 10 levels passed and 1 claim taken, 3 are reached and row 1 is
  // paid. A negative count is refused before it can become a row.
  if (taken < 0 || taken >= DifficultProgress::Of(difficult.GetUserLevel()).reached) return {};
  // The claim taken is the milestone paid: counted and granted in one save, whenever the close-up is dismissed.
  const auto rewards = DifficultProgress::RewardsOf(static_cast<ConfigDifficultyKey>(taken));
  RecordManager::Atomically([&] {
    difficult.SetRewardCount();
    for (const RewardObj& reward : rewards) Grant(reward);
  });
  return {rewards.begin(), rewards.end()};
}

void DifficultLevelWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(levelText, NomalImg, MaxImg, nowLevelProgress, nowLevelProgressText, rewardNumObj, rewardNumText,
               norewardObj, rewardMask, playBtn, rewardText, topTrs, difficultRewardObj);
  MIRVO_HANDLERS(OnClickReward, OnClickContinue, OnClickPlayGame);
}

void DifficultLevelWindow::OnOpen() {
  Tween::MoveAnchored(topTrs, GameEntry::GetFullWindow() ? kTopBarOnTallScreen : kTopBar, 0.01f);
  // Worked out on opening only: a claim does not change the preview, as it depends on the levels
  // passed alone.
  const auto preview =
      DifficultProgress::RewardsOf(DifficultProgress::Of(UserDataDifficult::Instance->GetUserLevel()).preview);
  showrewardList.assign(preview.begin(), preview.end());

  isClickReward = isReward = showReward = false;
  // What a claim cut short by a close left under the mask; it was granted as it started.
  rewardMask->DestroyChildren();
  // The gift was a child of the mask and has just been destroyed with the others. The prompt text
  // is used again below, so it must not be placed under the mask.
  gift_ = {};
  rewardMask->SetActive(false);
  rewardText->SetActive(false);
  // OnClickReward fades the mask in from its current alpha, so it starts clear.
  MaskImage(rewardMask)->color.a = 0;
  difficultRewardObj->SetActive(false);

  // Copies from the last opening go first, or the previews would pile up. The template itself
  // stays hidden, and only its copies are shown.
  for (const Ref<Object>& item : rewardTopList) item->Destroy();
  rewardTopList.clear();
  for (const RewardObj& reward : showrewardList) {
    const Ref<Object> item = Copy(difficultRewardObj, difficultRewardObj->Parent());
    item->Get<DifficultReward>()->Init(reward);
    item->SetActive(true);
    rewardTopList.push_back(item);
  }
  RefreshView();
}

void DifficultLevelWindow::RefreshView() {
  UserDataDifficult& difficult = *UserDataDifficult::Instance;
  const int passed = difficult.GetUserLevel();
  const DifficultProgress progress = DifficultProgress::Of(passed);
  const bool allPassed = passed >= UserDataDifficult::GetMaxLevel();
  NomalImg->SetActive(!allPassed);
  MaxImg->SetActive(allPassed);
  // Once all milestones are reached next is 0, so this also guards the division. The bar measures
  // from zero, not from the last milestone: 8 passed of 10 fills 0.8.
  if (progress.next > 0) {
    nowLevelProgressText->SetText(fmt::format("{}/{}", passed, progress.next));
    nowLevelProgress->fillAmount = static_cast<float>(passed) / static_cast<float>(progress.next);
  }

  // With 10 levels passed and 1 claim taken, 3 - 1 = 2 are open. A claim count above the
  // milestones reached shows as none.
  const int available = std::max(progress.reached - difficult.GetRewardCount(), 0);
  norewardObj->SetActive(available == 0);
  rewardNumObj->SetActive(available > 0);
  rewardNumText->SetText(std::to_string(available));
  // Each refresh drops the mark that OnClickPlayGame sets just before it opens the play window.
  difficult.isDifficultLevel = false;
  levelText->SetText(LanguageManager::GetTextByKey(LanguageENKey::Play_title, difficult.GetUserSelectLevel()));
}

Routine DifficultLevelWindow::ExitAnim(UIAnimCallBack animComplete) {
  AliyunLog::Instance->EventLog(EMEventType::challenge, EMEventState::close);
  return CompleteAtOnce(std::move(animComplete));
}

void DifficultLevelWindow::OnClickReward() {
  // Stays set until OnClickContinue has faded the mask out, so a second tap cannot claim another
  // milestone during the show.
  if (isClickReward) return;
  rewardList = ClaimNext();
  if (rewardList.empty()) return RefreshView();
  // showReward holds OnClickContinue back until ShowPrompt has run.
  isClickReward = showReward = true;
  Logger::Info("OnClickReward");
  // The claim is already counted, so the number on show drops at once.
  RefreshView();

  rewardMask->SetActive(true);
  rewardText->SetActive(false);
  Tween::Fade(MaskImage(rewardMask), kMaskAlpha, 0.2f);
  gift_ = Spawn(kGift, rewardMask);
  gift_->SetPosition({0, 0});
  gift_->SetScale(1);
  const Ref<Skeleton> giftAnim = gift_->GetInChildren<Skeleton>();
  giftAnim->Play("chu");
  // The rewards appear at the clip's "boom" event, while the gift is still playing; its end only
  // removes the gift and brings up the prompt.
  giftAnim->onEvent.Add({this, [this](std::string_view event) {
                           if (event == "boom") ShowRewards();
                         }});
  giftAnim->onComplete.Add({this, [this](std::string_view clip) {
                              if (clip != "chu") return;
                              if (gift_) gift_->Destroy();
                              gift_ = {};
                              StartRoutine(ShowPrompt());
                            }});
}

void DifficultLevelWindow::ShowRewards() {
  const Ref<Object> burst = Spawn(kGiftBurst, rewardMask);
  burst->SetPosition({0, 0});
  burst->SetScale(1);
  burst->Destroy(2);
  for (std::size_t index = 0; index < std::min(rewardList.size(), kRewardPlaces.size()); ++index) {
    const Ref<Object> item = Spawn(kRewardItem, rewardMask);
    item->SetLocalPosition(kRewardPlaces[index]);
    item->SetScale(1);
    const Ref<Image> icon = item->Get<Image>();
    item->Get<DifficultReward>()->Init(rewardList[index]);
    icon->sprite = RewardObj::Icon(rewardList[index].rewardID);
    // Follows the sprite, because the native size is taken from it.
    icon->SetNativeSize();
    // A child of the item, so it shrinks and goes away with it.
    const Ref<Object> sparkles = Spawn(kSparkles, item);
    sparkles->SetLocalPosition({0, 0});
    sparkles->SetScale(1);
  }
}

Routine DifficultLevelWindow::ShowPrompt() {
  co_await Seconds(0.3f);
  rewardText->SetActive(true);
  rewardText->SetScale(0);
  Tween::Scale(rewardText, 1, 0.2f);
  // Taps are accepted from here, while the prompt is still growing.
  showReward = false;
}

void DifficultLevelWindow::OnClickContinue() {
  if (isReward || showReward) return;
  // Blocks further taps while the items shrink and the mask fades.
  isReward = true;
  Logger::Info("OnClickContinue");
  for (const Ref<Object>& child : rewardMask->Children()) {
    Tween::Scale(child, 0, 0.2f).OnComplete({child, [child] { child->Destroy(); }});
  }
  Tween::Scale(rewardText, 0, 0.2f);
  // The fade takes 0.3 against 0.2 for the items, so they have shrunk before the mask is hidden.
  // If OnOpen reset the flags meanwhile, isClickReward is false and nothing flies.
  Tween::Fade(MaskImage(rewardMask), 0, 0.3f).OnComplete({this, [this] {
                                                            rewardMask->SetActive(false);
                                                            // Granted with the claim: the close-up only shows them
                                                            // arriving.
                                                            if (isClickReward)
                                                              LevelSceneFX::GiveProps(rewardList, 2, playBtn, object);
                                                            // Cleared only now, so a new claim cannot put its
                                                            // gift among the old items.
                                                            isClickReward = isReward = false;
                                                            RefreshView();
                                                          }});
}

void DifficultLevelWindow::OnClickPlayGame() {
  UserData& player = *UserData::Instance;
  if (player.GetInfiniteLife() || player.GetUserLife() > 0) {
    // Set before the window opens, so that the mark is in place from its start.
    UserDataDifficult::Instance->isDifficultLevel = true;
    UIManager::OpenUIWindow("PlayWindow");
  } else {
    // Without a life the mark stays unset and the offer of lives opens instead; the event below is
    // logged either way.
    UIManager::OpenUIWindow<BuyLivesWindow>();
  }
  AliyunLog::Instance->EventLog(EMEventType::challenge, EMEventState::receive);
}

void DifficultReward::Describe(Schema& schema) { MIRVO_FIELDS(rewardNum, rewardImg); }

void DifficultReward::Init(RewardObj reward) {
  rewardNum->SetText(fmt::format("+{}", reward.rewardNum));
  rewardImg->sprite = RewardObj::Icon(reward.rewardID);
  rewardImg->SetNativeSize();
}

}  // namespace mirvo

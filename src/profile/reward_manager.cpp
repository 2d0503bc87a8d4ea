/*
 * Turns sign-in days and watched videos into rewards, and gives more moves in the running level.
 * SigninReward and ADSReward each build a list and pass it to GrantOnHub, with one callback that
 * books the claim and another that closes the window. BuyMove and BuyMoveAD differ in how the
 * moves are paid for and share Revive.
 */
#include "profile/reward_manager.h"

#include "engine/application.h"
#include "framework/records/parse_tool.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_fx.h"
#include "level/game_scene.h"
#include "level/windows/buy_move_window.h"
#include "meta/events/ads_window.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kFirstMovePrice = 800, kMovePriceStep = 200;

void CloseIfOnTop(std::string_view name) {
  // A reward can arrive when its window is no longer in front; then nothing is closed.
  const Ref<UIWindowBase> top = UIManager::UIStackManager()->GetLastUI(UIType::Normal);
  if (top && top->object->name == name) UIManager::CloseUIWindow(name);
}

/// From "id|amount".
RewardObj ParseReward(std::string_view text) {
  // A missing number throws, which in ADSReward happens before anything is booked or granted.
  const std::vector<int> numbers = ParseTool::String2IntArray(text);
  return {numbers.at(0), numbers.at(1)};
}

}  // namespace

MIRVO_STARTUP_HOOK(RewardManager, Init);

void RewardManager::Init() { CreateKept<RewardManager>("[RewardManager]"); }

void RewardManager::AddReward(int id, int num) {
  if (id == RewardObj::kLives) {
    UserData::Instance->AddUserLife(num, "Signin");
  } else {
    // Any id but that of lives is taken for a booster, which is why GrantOnHub sorts the gold out
    // first.
    UserData::Instance->AddUserPropByID(id, num);
  }
}

std::optional<RewardObj> RewardManager::GetReward(std::string_view key, ConfigSign7Type type1, ConfigSign7Type type2) {
  const DataConfigSign7::Row day = DataConfigSign7::Instance->GetContentByKey(key);
  if (day[type1].empty()) return std::nullopt;
  return RewardObj{day.Int(type1), day.Int(type2)};
}

void RewardManager::GrantOnHub(std::span<const RewardObj> rewards, const std::function<void()>& book,
                               const std::function<void()>& kept) {
  // Gold is added up, so rewards of 100 and 50 are owed and flown as a single 150.
  int gold = 0;
  std::vector<RewardObj> others;
  for (const RewardObj& reward : rewards) {
    if (reward.IsGold()) {
      gold += reward.rewardNum;
    } else {
      others.push_back(reward);
    }
  }
  // What the rewards give is on the disk, the gold owed, in the save that books them.
  RecordManager::Atomically([&] {
    book();
    for (const RewardObj& reward : others) AddReward(reward.rewardID, reward.rewardNum);
    UserData::Instance->Owe(UserData::Owed::Gold, gold);
  });
  kept();
  if (gold > 0) LevelSceneFX::AddPaidGold(gold);
  // These were already granted in the save, so leaving their flight out when gold flies loses
  // nothing.
  if (!others.empty() && gold == 0) LevelSceneFX::GiveProps(others, /*type=*/1);
}

void RewardManager::SigninReward(bool isAD) {
  using enum ConfigSign7Type;
  // A video's reward may arrive after the day was claimed without it.
  if (UserData::Instance->GetTodaySinin()) return CloseIfOnTop("SigninWindow");
  // The key of the day's row in the table, A3 on the third day.
  const std::string day = fmt::format("A{}", UserData::Instance->GetSigninNum());
  std::vector<RewardObj> rewards;
  for (const auto& [id, amount] :
       {std::pair{Reward1, Number1}, {Reward2, Number2}, {Reward3, Number3}, {Reward4, Number4}}) {
    // Empty pairs are skipped, so a day may give fewer than four rewards. Doubling applies to each
    // amount: 100 becomes 200 after a video.
    if (const auto reward = GetReward(day, id, amount))
      rewards.push_back({reward->rewardID, reward->rewardNum * (isAD ? 2 : 1)});
  }
  GrantOnHub(
      rewards, [] { UserData::Instance->SetTodySignin(); }, [] { CloseIfOnTop("SigninWindow"); });
}

void RewardManager::ADSReward() {
  // A video that ends after midnight pays from the new day's rewards, drawn now if the window drew them the day before.
  const std::string list = ADSWindow::GetReward();
  // The items are views into list, which therefore has to stay alive until they are parsed.
  const std::vector<std::string_view> items = Split(list, '#');
  // The first two videos of a day give one item each, and every later one the last two.
  const auto watched = static_cast<std::size_t>(std::clamp(UserData::Instance->GetPlayVideoCountByADSWindow(), 0, 2));
  // The count goes up only when the grant is booked, so the first video of a day sees 0 and takes
  // item 0, the second takes item 1. From the third on the clamp holds it at 2, which pays items 2
  // and 3, so the list needs four entries.
  std::vector<RewardObj> rewards{ParseReward(items.at(watched))};
  if (watched == 2) rewards.push_back(ParseReward(items.at(3)));
  GrantOnHub(
      rewards, [] { UserData::Instance->AddPlayVideoCountByADSWindow(); }, [] { CloseIfOnTop("ADSWindow"); });
}

// Needs a running level; the callers here check for one first. With a buyMoveNum of 0 the price is
// 800, with 2 it is 1200.
int RewardManager::MovePrice() { return kFirstMovePrice + kMovePriceStep * GameScene::Instance->buyMoveNum; }

void RewardManager::BuyMove() {
  // Outside a level there is nothing to revive, so the gold is left alone.
  if (!GameScene::Instance) return;
  UserData::Instance->DelUserGold(MovePrice());
  Revive();
}

void RewardManager::BuyMoveAD() {
  if (!GameScene::Instance) return;
  ++GameScene::Instance->buyMoveNumByAD;
  Revive();
}

void RewardManager::Revive() {
  GameScene::Instance->AddMove();
  // The moves are added whether or not the window is still in front. The flag is set before the
  // close, while the window's Instance can still be used.
  if (UIManager::IsOnTop<BuyMoveWindow>()) {
    BuyMoveWindow::Instance->isBuyMove = true;
    UIManager::CloseUIWindow<BuyMoveWindow>();
  }
  Report(Firebase_EventName::ReviveLevel, UserData::Instance->GetUserSelectLevel());
}

}  // namespace mirvo

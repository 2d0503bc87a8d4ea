/*
 * Picks what the win window's one video gives and describes that pick to the window. Choose
 * prefers the missing stars and otherwise draws from one of three groups of the reward table,
 * guided by how often the level was lost. The result is a small value: an empty reward means
 * stars, and the placement, the icon and the grant all follow from it.
 */
#include "level/windows/win_offer.h"

#include "config/reward_tables.h"
#include "engine/core/random.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kStarOffersADay = 3;

struct RewardGroup {
  int weight = 1;
  std::vector<RewardObj> rewards;
};

using RewardGroups = std::array<RewardGroup, 3>;

// Rows are sorted into groups by position 1 to 3, and others are skipped. A group keeps the weight
// of its last row: 5 and then 7 gives 7.
RewardGroups ReadGroups() {
  RewardGroups groups;
  for (const DataConfigWinAD::Row row : DataConfigWinAD::Instance->Rows()) {
    const int position = row.Int(ConfigWinADType::Pos);
    if (position < 1 || position > std::ssize(groups)) continue;
    RewardGroup& group = groups[static_cast<std::size_t>(position - 1)];
    group.weight = row.Int(ConfigWinADType::Weight);
    group.rewards.push_back({row.Int(ConfigWinADType::Reward), row.Int(ConfigWinADType::Number)});
  }
  return groups;
}

/// The more often the next level was lost, the better the groups that are drawn from.
const RewardGroup& DrawGroup(const RewardGroups& groups, int losses) {
  // With weights 5, 3 and 2, a draw up to 5 gives the modest group, 6 to 8 the good one and more
  // the best.
  const auto& [modest, good, best] = groups;
  if (losses >= 3) return best;
  if (losses == 2) return Random::Game().Int(0, good.weight + best.weight) > good.weight ? best : good;
  const int draw = Random::Game().Int(0, modest.weight + good.weight + best.weight);
  return draw <= modest.weight ? modest : draw <= modest.weight + good.weight ? good : best;
}

// Relies on the placements of a family being consecutive in the enum.
EMAdLocaltion After(EMAdLocaltion first, int steps) {
  return static_cast<EMAdLocaltion>(static_cast<int>(first) + steps);
}

}  // namespace

WinOffer WinOffer::Choose() {
  UserData& player = *UserData::Instance;
  if (player.nowStar < UserData::kAllStars && player.GetWinADStarNum() < kStarOffersADay && !player.GetWin3Star()) {
    player.AddWinADStar();
    return {};
  }
  const RewardGroups groups = ReadGroups();
  return {Random::Game().Pick(DrawGroup(groups, player.GetLoseNumByLevel()).rewards)};
}

std::optional<EMAdLocaltion> WinOffer::Placement() const {
  using enum EMAdLocaltion;
  if (!reward) return winfreestars;
  const auto [id, amount] = *reward;
  if (id == RewardObj::kInfiniteLife) return std::nullopt;
  if (id == RewardObj::kLives) return winpropproplife;
  // Booster 2 lies one step after the first booster's placement. Below, 40 gold passes two of the
  // three bounds and gets the third gold placement.
  if (id >= 1 && id <= UserData::kBoosterCount) return After(winpropprop1, id - 1);
  // The four placements of gold end at these amounts.
  return After(winproppropcoins1, reward->IsGold() ? (amount > 20) + (amount > 30) + (amount > 50) : 0);
}

std::string WinOffer::IconPath() const {
  const std::string folder = "FXPre/UI/fx_win_icon/";
  if (!reward) return folder + "fx_win_icon_star";
  if (reward->IsGold()) return folder + "fx_win_icon_coin";
  return folder + (reward->rewardID == RewardObj::kLives ? "fx_win_icon_live" : "win_icon_target");
}

// Needs a reward: value() throws on an offer of stars, which ADCallBack handles itself.
void WinOffer::GrantReward() const {
  const auto [id, amount] = reward.value();
  if (id == RewardObj::kGold) {
    UserData::Instance->AddUserGold(amount);
  } else if (id == RewardObj::kLives) {
    UserData::Instance->AddUserLife(amount, "Victory");
  } else {
    UserData::Instance->AddUserPropByID(id, amount);
  }
}

}  // namespace mirvo

/*
 * Turns a shop row into a list of rewards and the list into entries on screen. OfferRewards alone
 * reads the row, so whatever shows its result lists the same rewards in the same order.
 */
#include "meta/offers/offer_rewards.h"

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/text/text.h"

namespace mirvo {
namespace {

// The order matters: a column's place here, counted from 1, becomes its reward id.
constexpr ConfigGameShopType kProps[] = {
    ConfigGameShopType::Prop1, ConfigGameShopType::Prop2, ConfigGameShopType::Prop3, ConfigGameShopType::Prop4,
    ConfigGameShopType::Prop5, ConfigGameShopType::Prop6, ConfigGameShopType::Prop7};

// An empty cell and "0" both mean that the row has none.
bool Holds(const std::string& cell) { return !cell.empty() && cell != "0"; }

}  // namespace

std::vector<RewardObj> OfferRewards(ConfigGameShopKey key) {
  const DataConfigGameShop::Row row = DataConfigGameShop::Instance->GetContentByKey(key);
  std::vector<RewardObj> rewards;
  if (Holds(row[ConfigGameShopType::Gold])) rewards.push_back({RewardObj::kGold, row.Int(ConfigGameShopType::Gold)});
  for (int id = 1; const ConfigGameShopType column : kProps) {
    if (Holds(row[column])) rewards.push_back({id, row.Int(column)});
    // Counts skipped columns too, so ids stay tied to columns: Prop1 "0" and Prop2 "3" give one
    // reward, id 2 with amount 3.
    ++id;
  }
  return rewards;
}

void ShowOfferReward(Ref<Object> entry, const RewardObj& reward) {
  entry->Descendant("Icon")->Get<Image>()->sprite = RewardObj::Icon(reward.rewardID);
  entry->GetInChildren<Text>()->SetText(fmt::format("x{}", reward.rewardNum));
}

// Each call makes a new set and removes none, so a caller that wants one set calls it once and
// keeps the result.
std::vector<Ref<Object>> MakeOfferRewards(ConfigGameShopKey row, const Template& entry, Ref<Object> parent) {
  std::vector<Ref<Object>> entries;
  for (const RewardObj& reward : OfferRewards(row)) {
    entries.push_back(entry.Instantiate(parent));
    ShowOfferReward(entries.back(), reward);
  }
  return entries;
}

}  // namespace mirvo

/*
 * Holds the player's gold, boosters and the rewards still owed. A debt is recorded with Owe and
 * later turned into the real thing by PayOwed, which finds the matching row of one table and runs
 * its payer in the same save that lowers the debt. Payers use the ordinary methods of the profile,
 * so their limits and side effects apply to paid debts too.
 */
#include "profile/user_data.h"

#include <algorithm>
#include <array>
#include "framework/events/global_event.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

const Stored<int> kGold{UserData::kTable, "UserGold"};
/// What is owed, in the same table as what it is paid into, so that one save moves it from one to the other. Gold keeps
/// the key that it had when only paid gold was owed.
struct OwedKind {
  UserData::Owed what{};
  Stored<int> debt;
  /// Gives that much of it.
  void (*pay)(UserData& player, int amount) = nullptr;
};

// Repeats a method that gives one at a time, so the rules inside it run for each unit; zero or
// less gives nothing.
void Times(int amount, void (UserData::*give)(), UserData& player) {
  for (int each = 0; each < amount; ++each) (player.*give)();
}

// PayAllOwed pays in this order. Payers keep the rules of the methods they call: streak wins paid
// before the streak opens are dropped though the debt is cleared, and lives beyond the limit go to
// the box.
const OwedKind kOwedKinds[] = {
    {UserData::Owed::Gold, {UserData::kTable, "PaidGoldOwed"}, [](UserData& p, int n) { p.AddUserGold(n); }},
    {UserData::Owed::Stars,
     {UserData::kTable, "OwedStars"},
     [](UserData& p, int n) { Times(n, &UserData::AddUserStarBox, p); }},
    {UserData::Owed::Streak,
     {UserData::kTable, "OwedStreak"},
     [](UserData& p, int n) { Times(n, &UserData::AddWinningStreak, p); }},
    {UserData::Owed::PiggyStars, {UserData::kTable, "OwedPiggyStars"}, [](UserData& p, int n) { p.AddJinzhuGold(n); }},
    {UserData::Owed::Keys,
     {UserData::kTable, "OwedKeys"},
     [](UserData& p, int n) { Times(n, &UserData::AddXianshibaoxiangYaoshiNum, p); }},
    {UserData::Owed::Lives, {UserData::kTable, "OwedLives"}, [](UserData& p, int n) { p.AddUserLife(n, "Victory"); }},
};

// The search result is used without a check, so a new kind of debt needs its row in the table
// before anything asks for it.
const OwedKind& KindOf(UserData::Owed what) { return *std::ranges::find(kOwedKinds, what, &OwedKind::what); }
const StoredFamily<int> kBoosters{UserData::kTable, "UserPropByID_"};

constexpr int kConsoleStock = 999;
/// By booster id, from 1.
constexpr std::array kPicks{&UserData::selectProp1, &UserData::selectProp2, &UserData::selectProp3};

bool CanBePicked(int id) { return id >= 1 && id <= std::ssize(kPicks); }

}  // namespace

int UserData::GetUserGold() const { return kGold.Get(); }

void UserData::SetUserGold(int gold) {
  if (gold < 0) Logger::Info("====== 用户金币出现负数，请检查是否操作有误 ======");
  // Gold never goes below zero: taking 50 from 30 is logged and leaves 0.
  kGold.Set(std::max(gold, 0));
  FacebookManager::UpUserGold();
}

void UserData::AddUserGold(int gold) {
  SetUserGold(SaturatingAdd(GetUserGold(), gold));
  // The event is handed to WhenKept because this also runs inside the atomic save of PayOwed.
  RecordManager::WhenKept([] { GlobalEvent::DispatchEvent(GameEventEnum::GoldChange); });
}

int UserData::GetOwed(Owed what) const { return std::max(KindOf(what).debt.Get(), 0); }

// Negative amounts count as 0, so a debt can't be lowered this way.
void UserData::Owe(Owed what, int amount) { KindOf(what).debt.Add(std::max(amount, 0)); }

void UserData::PayOwed(Owed what, int amount) {
  const OwedKind& kind = KindOf(what);
  // Pays no more than is owed: 80 asked of a debt of 50 pays 50. GetOwed is never negative, which
  // keeps the bounds of the clamp in order.
  const int share = std::clamp(amount, 0, GetOwed(what));
  if (share == 0) return;
  // Debt and payment go into one save, so a reward is neither paid twice nor lost between the two.
  RecordManager::Atomically([&] {
    kind.debt.Set(GetOwed(what) - share);
    kind.pay(*this, share);
  });
}

void UserData::PayAllOwed() {
  // Kinds are saved one by one, so a kind already paid doesn't depend on those after it.
  for (const OwedKind& kind : kOwedKinds) PayOwed(kind.what, GetOwed(kind.what));
}

void UserData::DelUserGold(int gold) {
  SetUserGold(SaturatingSubtract(GetUserGold(), gold));
  RecordManager::WhenKept([] { GlobalEvent::DispatchEvent(GameEventEnum::GoldChange); });
}

int UserData::GetUserPropByID(int id) const { return kBoosters.For(id).Get(); }

void UserData::AddUserPropByID(int id, int num) {
  kBoosters.For(id).Add(num);
  FacebookManager::UpUserProp();
}

void UserData::DelUsePropByID(int id) {
  // Checked before the task count, so an empty stock doesn't count as a booster used.
  if (GetUserPropByID(id) < 1) {
    Logger::Info("道具用完了====== {}", id);
    return;
  }
  // One save: a refused one leaves the booster in stock and uncounted, to be used again whole.
  RecordManager::Atomically([&] {
    AddTaskNumByType(PetTask::BoostersUsed, 1);
    AddUserPropByID(id, -1);
  });
}

// Sets the stock to 999 whatever it was, and unlike AddUserPropByID doesn't call FacebookManager.
void UserData::AddUserAllPropByID(int id) { kBoosters.For(id).Set(kConsoleStock); }
void UserData::DelUseAllPropByID(int id) { kBoosters.For(id).Set(0); }

// Ids start at 1 and the array at 0. An id outside 1 to 3 reads as not picked, and picking it does
// nothing.
bool UserData::GetSelectProp(int propid) const { return CanBePicked(propid) && this->*kPicks[propid - 1]; }

void UserData::SetSelectProp(int propid, bool picked) {
  if (CanBePicked(propid)) this->*kPicks[propid - 1] = picked;
}

}  // namespace mirvo

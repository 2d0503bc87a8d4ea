#include "profile/user_data.h"

#include <array>
#include "framework/events/global_event.h"
#include "framework/records/stored.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

const Stored<int> kGold{UserData::kTable, "UserGold"};
/// In the same table as the purse, so that one save moves gold from one to the other.
const Stored<int> kPaidGoldOwed{UserData::kTable, "PaidGoldOwed"};
const StoredFamily<int> kBoosters{UserData::kTable, "UserPropByID_"};

constexpr int kConsoleStock = 999;
/// By booster id, from 1.
constexpr std::array kPicks{&UserData::selectProp1, &UserData::selectProp2, &UserData::selectProp3};

bool CanBePicked(int id) { return id >= 1 && id <= std::ssize(kPicks); }

}  // namespace

int UserData::GetUserGold() const { return kGold.Get(); }

void UserData::SetUserGold(int gold) {
  if (gold < 0) Logger::Info("====== 用户金币出现负数，请检查是否操作有误 ======");
  kGold.Set(std::max(gold, 0));
  FacebookManager::UpUserGold();
}

void UserData::AddUserGold(int gold) {
  SetUserGold(SaturatingAdd(GetUserGold(), gold));
  GlobalEvent::DispatchEvent(GameEventEnum::GoldChange);
}

int UserData::GetPaidGoldOwed() const { return kPaidGoldOwed.Get(); }

void UserData::OwePaidGold(int gold) { kPaidGoldOwed.Add(std::max(gold, 0)); }

void UserData::PayPaidGold(int gold) {
  const int share = std::clamp(gold, 0, GetPaidGoldOwed());
  if (share == 0) return;
  RecordManager::Atomically([&] {
    kPaidGoldOwed.Set(GetPaidGoldOwed() - share);
    AddUserGold(share);
  });
}

void UserData::DelUserGold(int gold) {
  SetUserGold(SaturatingSubtract(GetUserGold(), gold));
  GlobalEvent::DispatchEvent(GameEventEnum::GoldChange);
}

int UserData::GetUserPropByID(int id) const { return kBoosters.For(id).Get(); }

void UserData::AddUserPropByID(int id, int num) {
  kBoosters.For(id).Add(num);
  FacebookManager::UpUserProp();
}

void UserData::DelUsePropByID(int id) {
  if (GetUserPropByID(id) < 1) {
    Logger::Info("道具用完了====== {}", id);
    return;
  }
  AddTaskNumByType(PetTask::BoostersUsed, 1);
  AddUserPropByID(id, -1);
}

void UserData::AddUserAllPropByID(int id) { kBoosters.For(id).Set(kConsoleStock); }
void UserData::DelUseAllPropByID(int id) { kBoosters.For(id).Set(0); }

bool UserData::GetSelectProp(int propid) const { return CanBePicked(propid) && this->*kPicks[propid - 1]; }

void UserData::SetSelectProp(int propid, bool picked) {
  if (CanBePicked(propid)) this->*kPicks[propid - 1] = picked;
}

}  // namespace mirvo

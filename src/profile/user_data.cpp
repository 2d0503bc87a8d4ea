#include "profile/user_data.h"

#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<bool> kIsSetUp{UserData::kTable, "InitUserData"};

}  // namespace

void UserData::InitUserData() {
  // Nothing is in flight yet, so what did not land before the game last ended is paid now.
  PayAllOwed();
  if (kIsSetUp.Get()) return;
  SetUserLife(kMaxLives);
  // Both are 0 for a new player. One whose damaged file has lost only the flag keeps them.
  SetUserGold(GetUserGold());
  SetUserLevel(GetUserLevel());
  // Last, so that a set-up that is cut short is done again.
  kIsSetUp.Set(true);
}

std::string UserData::GetTimeStr() { return "_" + DaySuffix(); }

}  // namespace mirvo

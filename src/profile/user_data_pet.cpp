/*
 * Raises the player's pet and counts the daily tasks. Food is turned into experience, and
 * experience pays for levels one at a time at a rising cost. The task counts are filled by the
 * level and booster code through AddTaskNumByType and read back by type.
 */
#include "profile/user_data.h"

#include <array>
#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<int> kFood{"Pet", "FoodNum"};
const Stored<int> kExperience{"Pet", "PetExp"};
const Stored<int> kPetLevel{"Pet", "PetLevel", 1};
const Stored<std::string> kPetName{"Pet", "PetName", "Kitty"};
/// By type of clothing, from 1.
const std::array<StoredFamily<bool>, 3> kWardrobe{
    {{"Pet", "HaveMaozi_"}, {"Pet", "HaveYifu_"}, {"Pet", "HaveShipin_"}}};

constexpr int kExperiencePerFood = 10;
/// What it costs to leave each level, from 1.
constexpr std::array kLevelCosts{10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 240, 280, 320, 360};
constexpr int kLaterLevelCost = 400;

bool IsClothing(int type) { return type >= 1 && type <= std::ssize(kWardrobe); }

/// Each day has a table of its own.
Stored<int> TaskCount(PetTask type) {
  // The number behind the task is part of the stored key, so renumbering PetTask would attach
  // today's counts to other tasks.
  return {"PetTask" + UserData::GetTimeStr(), fmt::format("TaskNum_{}", static_cast<int>(type))};
}

}  // namespace

int UserData::GetPetFoodNum() const { return kFood.Get(); }
void UserData::AddPetFoodNum(int value) { kFood.Add(value); }
void UserData::RestarFoodNum() { kFood.Set(0); }

int UserData::GetPetExp() const { return kExperience.Get(); }
void UserData::DelPetExp(int exp) { kExperience.Set(SaturatingSubtract(GetPetExp(), exp)); }

void UserData::AddPetExp() {
  // Feeds the whole stock at once: 7 food give 70 experience. The food must be read before it is
  // cleared, or nothing would be gained.
  kExperience.Add(SaturatingMultiply(GetPetFoodNum(), kExperiencePerFood));
  RestarFoodNum();
}

int UserData::GetPetLevel() const { return kPetLevel.Get(); }

int UserData::GetAddPetLevelExp() const {
  const int level = GetPetLevel();
  // Level 1 costs 10 to leave and level 15 costs 360. From 16 on it is 400, which also serves for
  // a stored level below 1 and keeps the index within the array.
  return level >= 1 && level <= std::ssize(kLevelCosts) ? kLevelCosts[level - 1] : kLaterLevelCost;
}

void UserData::AddPetLevel() {
  const int cost = GetAddPetLevelExp();
  if (GetPetExp() < cost) return;
  // Pays for one level and keeps the rest: at level 1, 35 experience leave 25 at level 2, enough
  // for another call at a cost of 20.
  DelPetExp(cost);
  kPetLevel.Add(1);
}

bool UserData::GetHavePetClothing(int type, std::string_view key) const {
  // Types start at 1. The check comes first because it guards the index; an unknown type counts as
  // not owned, and adding to it does nothing.
  return IsClothing(type) && kWardrobe[type - 1].For(key).Get();
}

void UserData::AddPetClothing(int type, std::string_view key) {
  if (IsClothing(type)) kWardrobe[type - 1].For(key).Set(true);
}

std::string UserData::GetPetName() const { return kPetName.Get(); }
void UserData::ChangePetName(const std::string& name) { kPetName.Set(name); }

int UserData::GetTaskNumByKey(PetTask type) const { return TaskCount(type).Get(); }
void UserData::AddTaskNumByType(PetTask type, int value) { TaskCount(type).Add(value); }

}  // namespace mirvo

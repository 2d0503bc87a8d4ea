/*
 * Derives an episode's levels, lock, title and picture paths from its number, which must be at
 * least 1.
 */
#include "hub/episode.h"

#include <fmt/core.h>

#include <algorithm>

#include "framework/language/language_manager.h"
#include "profile/background_levels.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kEpisodeCount = static_cast<int>(kBackgroundLevels.size());

}  // namespace

// An entry counts the levels before its episode: 20 there makes 21 the first. Numbers past the
// table use its last entry.
int Episode::FirstLevel() const { return kBackgroundLevels[std::min(number, kEpisodeCount) - 1] + 1; }

int Episode::LastLevel() const { return number < kEpisodeCount ? kBackgroundLevels[number] : UserData::GetMaxLevel(); }

// Opens once the level before the first is passed.
bool Episode::IsLocked() const { return UserData::Instance->GetUserLevel() < FirstLevel() - 1; }

const std::string& Episode::Title() const {
  return LanguageManager::GetTextByKey(
      static_cast<LanguageENKey>(static_cast<int>(LanguageENKey::Puzzle_info_0) + number));
}

std::string Episode::PicturePath() const { return fmt::format("GameScene/BG/picture_{}", number); }
std::string Episode::LockedPicturePath() const { return fmt::format("GameScene/BG/bg_{}", number); }

}  // namespace mirvo

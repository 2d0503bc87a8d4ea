#include "framework/language/game_text.h"

#include "engine/core/strings.h"

namespace mirvo {

std::string GameText(GameTextKey key, const LanguageManager::Parameters& parameters) {
  const LanguageManager::ModuleID id{"default", std::string(EnumName(key))};
  const std::optional<std::string> row = LanguageManager::FindContent(id);
  // A missing row is logged, and its error text shown.
  if (!row) return LanguageManager::GetContent(id, parameters);
  // The row's own "\n" is a line break. The parameters go in after it, so that one that a player wrote, such as a
  // name, is shown as it stands.
  return LanguageManager::FillParameters(ReplaceAll(*row, "\\n", "\n"), parameters);
}

}  // namespace mirvo

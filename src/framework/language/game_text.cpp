#include "framework/language/game_text.h"

#include "engine/core/strings.h"

namespace mirvo {

std::string GameText(GameTextKey key, const LanguageManager::Parameters& parameters) {
  const LanguageManager::ModuleID id{"default", std::string(EnumName(key))};
  const std::optional<std::string> text = LanguageManager::FindContent(id, parameters);
  // A missing row is logged, and its error text shown.
  return text ? ReplaceAll(*text, "\\n", "\n") : LanguageManager::GetContent(id, parameters);
}

}  // namespace mirvo

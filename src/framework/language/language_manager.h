// The game's texts. Everything a player reads comes from a table: the English table, through `GetTextByKey` or a
// template's `text="{Key}"`, or the module texts in the device's language, through `GameText`, a template's
// `text="{default/Id}"` or a `LanguageComponent`.
// A language is its English name, as `Device::language` gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/language_table.h"

namespace mirvo {

/// Its argument is the language that was asked for.
MIRVO_ENUM(LanguageEventEnum, LanguageChange);

class LanguageManager {
 public:
  /// These replace "{0}", "{1}" and so on.
  using Parameters = std::vector<std::string>;

  struct ModuleID {
    std::string moduleName, contentID;
  };

  /// The start-up hook that lets templates name English texts and module texts.
  static void ServeTemplates();

  static const std::string& GetTextByKey(LanguageENKey key);
  /// With the number in place of "@".
  static std::string GetTextByKey(LanguageENKey key, int number);

  /// Takes "module/id". What is wrong with a key is logged, and answered in place of the text.
  static std::string GetContentByKey(std::string_view key, const Parameters& contentParams = {});
  static std::string GetContent(const ModuleID& id, const Parameters& contentParams = {});
  /// From the module "default".
  static std::string GetContent(std::string contentID, const Parameters& contentParams = {});
  static bool HaveKey(std::string_view key);
  /// The game's own texts, which templates and `GameText` take from the modules: as `GetContent`, but nothing when
  /// the row is missing, and without the brackets by which the editor marks the texts of a `LanguageComponent`.
  static std::optional<std::string> FindContent(const ModuleID& id, const Parameters& contentParams = {});
  /// `text` with "{0}", "{1}" and so on replaced by the parameters.
  static std::string FillParameters(std::string text, const Parameters& contentParams);

  /// Reads the configuration and the device's language, the first time only.
  static void Init();
  static void LoadConfig();
  /// Falls back on the default language.
  static void SetLanguage(const std::string& language);
  static void Loadlanguage(const std::string& language);

  /// The key "a/b/c" is the id "c" of the module "a_b".
  static std::optional<ModuleID> ChangeKey2ModuleID(std::string_view key);
  static std::string GetLanguageDataName(std::string_view language, std::string_view moduleName);
};

}  // namespace mirvo

/*
 * Finds texts by key in two sources: the English table, by enum value, and the module tables of
 * one language, by module and id. The first lookup of a module row runs Init, which reads the
 * configuration, chooses the language and loads a table for each listed module. The configuration
 * must come first, because the choice and the loading read its lists from the shared Languages
 * value. GetContent builds on FindContent and adds the error text and the marking.
 */
#include "framework/language/language_manager.h"

#include "engine/application.h"
#include "engine/assets/template.h"
#include "framework/app/application_manager.h"
#include "framework/data/data_manager.h"

namespace mirvo {
namespace {

constexpr const char* c_configFileName = "LanguageConfig";
constexpr const char* c_defaultLanguageKey = "DefaultLanguage";
constexpr const char* c_languageListKey = "languageFields";
constexpr const char* c_moduleListKey = "Module";
constexpr const char* c_defaultModuleKey = "default";
constexpr const char* c_valueKey = "value";

struct Languages {
  std::vector<std::string> s_LanguageList;
  std::vector<std::string> s_modelList;
  std::string s_defaultlanguage = "ChineseSimplified";
  // Keyed by module name in the form with underscores, and holding one language at a time.
  std::map<std::string, std::shared_ptr<const DataTable>> s_languageDataDict;
  bool isInit = false;
};

const SingleField& Require(const RecordTable& config, std::string_view key) {
  const SingleField* cell = config.Find(key);
  if (!cell) throw std::out_of_range(fmt::format("{} has no {}", c_configFileName, key));
  return *cell;
}

// Null stands for an unloaded module as well as for a missing row; the contains check comes first
// because at would throw.
const SingleData* FindRow(const LanguageManager::ModuleID& id) {
  LanguageManager::Init();
  const auto& modules = PerRun<Languages>().s_languageDataDict;
  return modules.contains(id.moduleName) ? modules.at(id.moduleName)->GetLineFromKey(id.contentID) : nullptr;
}

}  // namespace

MIRVO_STARTUP_HOOK(LanguageManager, ServeTemplates);

void LanguageManager::ServeTemplates() {
  Template::SetTextLookup([](std::string_view name) -> std::optional<std::string> {
    // "module/id" is a module text; a missing one fails the template, as an unknown English key does.
    if (name.find('/') != std::string_view::npos) {
      const std::optional<ModuleID> id = ChangeKey2ModuleID(name);
      return id ? FindContent(*id) : std::nullopt;
    }
    const std::optional<LanguageENKey> key = ParseEnum<LanguageENKey>(name);
    return key ? std::optional(GetTextByKey(*key)) : std::nullopt;
  });
}

const std::string& LanguageManager::GetTextByKey(LanguageENKey key) {
  return DataLanguageEN::Instance->GetContentByKeyAndType(key, LanguageENType::Text);
}

std::string LanguageManager::GetTextByKey(LanguageENKey key, int number) {
  return ReplaceAll(GetTextByKey(key), "@", std::to_string(number));
}

std::string LanguageManager::GetContentByKey(std::string_view key, const Parameters& contentParams) {
  // Answered before the parse, which would report an empty key as a wrongly formed one.
  if (key.empty()) return "Error : key is null";
  const std::optional<ModuleID> id = ChangeKey2ModuleID(key);
  return id ? GetContent(*id, contentParams) : "Error : format is error！";
}

std::string LanguageManager::GetContent(std::string contentID, const Parameters& contentParams) {
  return GetContent(ModuleID{c_defaultModuleKey, std::move(contentID)}, contentParams);
}

std::string LanguageManager::GetContent(const ModuleID& id, const Parameters& contentParams) {
  std::optional<std::string> text = FindContent(id, contentParams);
  if (!text) {
    Logger::Error("Dont find language moduleName:->{}<- contentID: ->{}<-", id.moduleName, id.contentID);
    return fmt::format("Dont find language : ->{}<-", id.contentID);
  }
  // Instance is tested first, so a text asked for while there is no ApplicationManager comes back
  // unmarked. In developing mode "Play" becomes "[Play]".
  const bool developing = ApplicationManager::Instance && ApplicationManager::appMode() == AppMode::Developing;
  return developing ? "[" + *text + "]" : std::move(*text);
}

std::optional<std::string> LanguageManager::FindContent(const ModuleID& id, const Parameters& contentParams) {
  const SingleData* row = FindRow(id);
  if (!row) return std::nullopt;
  // A row without a value yields an empty text, so nullopt keeps the single meaning that there is
  // no row.
  return FillParameters(row->GetString(c_valueKey).value_or(""), contentParams);
}

std::string LanguageManager::FillParameters(std::string text, const Parameters& contentParams) {
  // The doubled braces in the format are literal ones, so index 0 seeks "{0}". Replacement goes in
  // order over the result so far: a first parameter that contains "{1}" has it filled by the
  // second. Placeholders beyond the parameters stay as they are.
  for (std::size_t index = 0; index < contentParams.size(); ++index) {
    text = ReplaceAll(text, fmt::format("{{{}}}", index), contentParams[index]);
  }
  return text;
}

bool LanguageManager::HaveKey(std::string_view key) {
  const std::optional<ModuleID> id = ChangeKey2ModuleID(key);
  return id && FindRow(*id);
}

void LanguageManager::Init() {
  // The flag is set before the work, so a listener that looks up a text while SetLanguage
  // dispatches its event doesn't start Init again.
  if (std::exchange(PerRun<Languages>().isInit, true)) return;
  const std::string& language = Application::ThisDevice().language;
  Logger::Info("当前语言: {}", language);
  LoadConfig();
  SetLanguage(language);
}

void LanguageManager::LoadConfig() {
  const std::shared_ptr<const RecordTable> config = ConfigManager::GetData(c_configFileName);
  auto& languages = PerRun<Languages>();
  languages.s_defaultlanguage = Require(*config, c_defaultLanguageKey).GetString();
  languages.s_LanguageList = Require(*config, c_languageListKey).GetStringArray();
  languages.s_modelList = Require(*config, c_moduleListKey).GetStringArray();
}

void LanguageManager::SetLanguage(const std::string& language) {
  const Languages& languages = PerRun<Languages>();
  const bool supported = std::ranges::count(languages.s_LanguageList, language) > 0;
  Loadlanguage(supported ? language : languages.s_defaultlanguage);
  // Comes after the load, so that listeners which fetch their texts again get the new ones.
  GlobalEvent::DispatchEvent(LanguageEventEnum::LanguageChange, {language});
}

void LanguageManager::Loadlanguage(const std::string& language) {
  auto& languages = PerRun<Languages>();
  languages.s_languageDataDict.clear();
  for (const std::string& moduleName : languages.s_modelList) {
    languages.s_languageDataDict[moduleName] = DataManager::GetData(GetLanguageDataName(language, moduleName));
  }
}

std::optional<LanguageManager::ModuleID> LanguageManager::ChangeKey2ModuleID(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  if (slash == std::string_view::npos) {
    Logger::Error("多语言key格式错误 ：{}", key);
    return std::nullopt;
  }
  // The last slash divides the key: "shop/items/Title" gives the module "shop_items" and the id
  // "Title". With underscores the module name fits into a data name such as
  // "LangData_English_shop_items".
  return ModuleID{ReplaceAll(key.substr(0, slash), "/", "_"), std::string(key.substr(slash + 1))};
}

std::string LanguageManager::GetLanguageDataName(std::string_view language, std::string_view moduleName) {
  return fmt::format("LangData_{}_{}", language, moduleName);
}

}  // namespace mirvo

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/template_expansion.h"
#include "engine/assets/xml.h"
#include "framework/language/game_text.h"
#include "host/installation.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ShippedTemplatesTest = EngineTest;

void GatherIncludes(const XmlElement& element, std::set<std::string>& included) {
  if (element.tag == "Include") included.insert(element.Require("template").value);
  for (const XmlElement& child : element.children) GatherIncludes(child, included);
}

bool NeedsParameters(const XmlElement& root) {
  return std::ranges::any_of(root.children,
                             [](const XmlElement& child) { return child.tag == "Param" && !child.Find("default"); });
}

/// The templates that stand on their own; through their includes they hold every other one. The game's own, or also
/// the samples of the tests.
std::vector<std::string> WholeTemplates(bool shippedOnly = false) {
  std::vector<std::string> whole;
  std::set<std::string> included;
  for (const std::string& path : Resources::List("", ".xml")) {
    if (path == "UI/Styles" || path.ends_with(".skeleton")) continue;
    if (shippedOnly && !std::filesystem::exists(Installation::Path("resources/" + path + ".xml"))) continue;
    const XmlElement root = XmlElement::Load(path);
    GatherIncludes(root, included);
    if (!NeedsParameters(root)) whole.push_back(path);
  }
  std::erase_if(whole, [&](const std::string& path) { return included.contains(path); });
  return whole;
}

/// A number, a count such as "x3" or "0/5", a price or a time: what reads the same in every language.
bool IsNumber(std::string_view text) {
  if (text.starts_with('x')) text.remove_prefix(1);
  return std::ranges::none_of(text, [](char each) { return std::isalpha(static_cast<unsigned char>(each)); });
}

/// "{Key}" or "{module/id}", as the template builder reads them.
std::optional<std::string_view> KeyOf(std::string_view value) {
  if (value.size() < 3 || !value.starts_with('{') || value.find('}') != value.size() - 1) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(value[1]))) return std::nullopt;
  return value.substr(1, value.size() - 2);
}

/// Every text that a template (with its includes filled in) writes itself, as "path: attribute=value".
void GatherOwnTexts(const XmlElement& element, const std::string& path, std::vector<std::string>& found) {
  for (const XmlAttribute& attribute : element.attributes) {
    if (attribute.name != "text" && attribute.name != "placeholder") continue;
    if (attribute.value.empty() || KeyOf(attribute.value) || IsNumber(attribute.value)) continue;
    found.push_back(fmt::format("{}: {}=\"{}\"", path, attribute.name, attribute.value));
  }
  for (const XmlElement& child : element.children) GatherOwnTexts(child, path, found);
}

/// Every key that a template names, in any attribute.
void GatherKeys(const XmlElement& element, std::set<std::string>& keys) {
  for (const XmlAttribute& attribute : element.attributes) {
    if (const auto key = KeyOf(attribute.value)) keys.emplace(*key);
  }
  for (const XmlElement& child : element.children) GatherKeys(child, keys);
}

// A file that others include may bind to their components, so it is checked through them.
TEST_F(ShippedTemplatesTest, AllLoad) {
  LanguageManager::ServeTemplates();
  const std::vector<std::string> whole = WholeTemplates();
  ASSERT_FALSE(whole.empty());
  for (const std::string& path : whole) Guarded([&] { Template::Load(path); });
  EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

// So that a translation is a new table: a template names its texts, and its numbers are no words.
TEST_F(ShippedTemplatesTest, NoTemplateHoldsATextOfItsOwn) {
  std::vector<std::string> own;
  for (const std::string& path : WholeTemplates(/*shippedOnly=*/true))
    GatherOwnTexts(detail::ExpandTemplate(path), path, own);
  EXPECT_THAT(own, ::testing::IsEmpty());
}

TEST_F(ShippedTemplatesTest, EveryTextThatATemplateOrTheCodeNamesIsInItsTable) {
  std::set<std::string> keys;
  for (const std::string& path : WholeTemplates(/*shippedOnly=*/true)) GatherKeys(detail::ExpandTemplate(path), keys);
  ASSERT_THAT(keys, ::testing::Contains("Play_btn"));
  std::vector<std::string> missing;
  for (const std::string& key : keys) {
    const bool found =
        key.find('/') == std::string::npos ? ParseEnum<LanguageENKey>(key).has_value() : LanguageManager::HaveKey(key);
    if (!found) missing.push_back(key);
  }
  for (const std::string_view name : EnumNames<GameTextKey>()) {
    if (!LanguageManager::HaveKey(fmt::format("default/{}", name))) missing.emplace_back(name);
  }
  EXPECT_THAT(missing, ::testing::IsEmpty());

  // The English table is read by position: each key's row is the one that carries its name.
  for (int index = 0; index < EnumCount<LanguageENKey>(); ++index) {
    const auto key = static_cast<LanguageENKey>(index);
    EXPECT_EQ(DataLanguageEN::Instance->GetContentByKeyAndType(key, LanguageENType::Key), EnumName(key));
  }
}

}  // namespace
}  // namespace mirvo

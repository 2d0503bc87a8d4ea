#include <algorithm>
#include <set>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/xml.h"
#include "framework/language/language_manager.h"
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

// A file that others include may bind to their components, so it is checked through them.
TEST_F(ShippedTemplatesTest, AllLoad) {
  LanguageManager::ServeTemplates();
  std::vector<std::string> whole;
  std::set<std::string> included;
  for (const std::string& path : Resources::List("", ".xml")) {
    if (path == "UI/Styles" || path.ends_with(".skeleton")) continue;
    const XmlElement root = XmlElement::Load(path);
    GatherIncludes(root, included);
    if (!NeedsParameters(root)) whole.push_back(path);
  }
  std::erase_if(whole, [&](const std::string& path) { return included.contains(path); });
  ASSERT_FALSE(whole.empty());
  for (const std::string& path : whole) Guarded([&] { Template::Load(path); });
  EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace mirvo

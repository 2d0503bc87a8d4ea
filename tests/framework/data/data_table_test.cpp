#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "framework/data/data_manager.h"
#include "framework/language/game_text.h"
#include "support/game_test.h"

namespace mirvo {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

using DataTableTest = GameTest;

class SweetGenerate : public DataGenerateBase {
 public:
  void LoadData(const std::string& key) override {
    price = DataManager::GetData("Sweet")->GetLineFromKey(key)->GetInt("price");
  }
  int price = 0;
};

TEST_F(DataTableTest, ReadsHeadersDefaultsAndQuotedTabsAndWritesThemBack) {
  const std::string text =
      "id\tprice\tname\r\ntype\tInt\tEnum|Taste&TableKey\r\nnote\tIn gold\t\r\ndefault\t5\t\r\n"
      "a\t\t\"x\ty\"\r\nb\t9\tnil\r\n";
  WriteResource("Sweet.txt", text);
  const auto table = DataManager::GetData("Sweet");
  EXPECT_EQ(DataTable::Serialize(*table), text);
  EXPECT_EQ(table->GetLineFromKey("a")->GetString("name"), "\"x\ty\"");
  EXPECT_EQ(table->GetLineFromKey("b")->GetString("name"), std::nullopt);
  EXPECT_EQ(DataGenerateManager<SweetGenerate>::GetAllData().at("a")->price, 5);
  EXPECT_THAT(
      [&] { table->GetLineFromKey("b")->GetInt("name"); },
      ThrowsMessage<std::invalid_argument>(HasSubstr(
          "SingleData GetInt Error TableName is :->Sweet<- key : ->name<-  singleDataName : ->b<- content: ->nil")));

  for (const char* broken : {"id\tx\n\t1", "id\tx\na", "id\na\na"})
    EXPECT_ANY_THROW(DataTable::Analysis(broken)) << broken;
}

TEST_F(DataTableTest, AnUnsupportedLanguageFallsBackOnEnglishAndTheEditorMarksModuleTexts) {
  device.language = "Finnish";
  Restart();
  WriteResource("Label.xml", R"(<Text script="LanguageComponent" languageKey="default/level"/>)");
  const Ref<Text> label = Spawn("Label")->Get<Text>();
  RunFrames(1);
  EXPECT_EQ(label->GetText(), "Level {0}");
  EXPECT_EQ(LanguageManager::GetContent("level", {"7"}), "Level 7");
  EXPECT_EQ(LanguageManager::GetContentByKey("a/b/c"), "Dont find language : ->c<-");
  EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(HasSubstr("moduleName:->a_b<-")));

  // The developers see which texts come from the modules, and which parameters no one filled in.
  device.platform = Platform::Editor;
  Restart();
  EXPECT_EQ(LanguageManager::GetContent("level"), "[Level {0}]");
  EXPECT_EQ(LanguageManager::GetTextByKey(LanguageENKey::Signin_title), "Daily Treats");
  // The game's own texts read as the player reads them, in the editor too.
  EXPECT_EQ(GameText(GameTextKey::level, {"7"}), "Level 7");
  // A row's own "\n" breaks the line, and a parameter, such as a name that a player wrote, stays as it stands.
  EXPECT_EQ(GameText(GameTextKey::Shop_mostPopular), "Most\nPopular");
  EXPECT_EQ(GameText(GameTextKey::level, {"a\\nb"}), "Level a\\nb");
  WriteResource("Caption.xml", R"(<Text text="{default/Common_Claim}"/>)");
  EXPECT_EQ(Spawn("Caption")->Get<Text>()->GetText(), "Claim");
}

}  // namespace
}  // namespace mirvo

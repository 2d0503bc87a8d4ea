/*
 * Types into an input field through posted pointer, text and key events and checks its text, its
 * callbacks, its focus and its scrolling. Make spawns a field and taps it, so that it has the
 * keyboard before Type is used. Posted events take effect only once frames run, which Tap and Type
 * see to.
 */
#include "engine/ui/input_field.h"

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public EngineTest {
 protected:
  void Make(const std::string& attributes) {
    const std::string name = "Form" + std::to_string(++made_);
    WriteResource(name + ".xml", R"(<Canvas><InputField size="300,120" )" + attributes + "/></Canvas>");
    field = Spawn(name, {})->GetInChildren<InputField>();
    Tap({100, 0});
  }

  // Takes a point relative to the field's centre. The field is 300 by 120, so {0, 300} is a press
  // outside it.
  void Tap(Vec2 local) {
    const Vec2 screen = Camera::WorldToScreen(field->object->LocalToWorld().Point(local));
    Input::PostPointerDown(screen);
    Input::PostPointerUp(screen);
    RunFrames(2);
  }

  std::string Type(const std::string& text, std::initializer_list<Key> keys = {}) {
    Input::PostText(text);
    for (const Key key : keys) Input::PostKey(key);
    RunFrames(1);
    return field->GetText();
  }

  Ref<InputField> field;

 private:
  int made_ = 0;
};

TEST_F(InputFieldTest, EditsByCodePointAndReportsOnlyThePlayersChanges) {
  Make("");
  std::vector<std::string> heard;
  field->changed.Add({field, [&](const std::string& text) { heard.push_back(text); }});
  field->submitted.Add({field, [&](const std::string& text) { heard.push_back("submit " + text); }});
  field->SetText("a");
  // From "a你é", Left and Backspace remove the middle letter, and Home and Delete then remove the
  // "a". Backspace at the start and Delete at the end change nothing and must not be reported; nor
  // is the SetText above.
  Type("你é", {Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete, Key::End, Key::Delete, Key::Enter});
  EXPECT_THAT(heard, ElementsAre("a你é", "aé", "é", "submit é"));

  // A tap at the left edge puts the caret before the "é", and a typed tag has to show as plain
  // letters.
  Tap({-145, 0});
  EXPECT_EQ(Type("<color=red>"), "<color=red>é");
  EXPECT_EQ(field->object->GetInChildren<Text>()->PlainText(), "<color=red>é");
}

TEST_F(InputFieldTest, TakesOnlyWhatItAccepts) {
  // An integer keeps a minus sign only at its start. In a single line, a pasted carriage return
  // and line feed become one space and the control character is dropped.
  const std::array<std::string, 3> cases[] = {
      {R"(characterLimit="3")", "你好世界", "你好世"},
      {R"(integer="true")", "-1a-2.5 ", "-125"},
      {"", "a\r\nb\x01", "a b"},
      {R"(multiline="true")", "a\r\nb", "a\nb"},
  };
  for (const auto& [attributes, pasted, kept] : cases) {
    Make(attributes);
    EXPECT_EQ(Type(pasted), kept);
  }
}

TEST_F(InputFieldTest, LosesTheKeyboardToAPressElsewhereAndWhenHidden) {
  Make("");
  EXPECT_EQ(InputField::Focused(), field);
  Tap({0, 300});
  EXPECT_EQ(Type("x"), "");
  Tap({0, 0});
  EXPECT_EQ(Type("x"), "x");
  field->object->SetActive(false);
  EXPECT_FALSE(InputField::Focused());
}

TEST_F(InputFieldTest, ACopyShowsItsOwnTextOnce) {
  Make("");
  Type("a");
  const Ref<Object> copy = Copy(field->object, field->object->Parent());
  Type("b");
  const std::vector<Ref<Text>> labels = copy->GetAllInChildren<Text>();
  // The copy must not end up with both a copied label and a new one.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->GetText(), "a");
}

TEST_F(InputFieldTest, ScrollsToKeepTheCaretInViewAndBackWhenTheTextIsShortAgain) {
  for (const char* attributes : {"", R"(align="Center")", R"(multiline="true")"}) {
    Make(attributes);
    const auto caretShows = [&] {
      return field->object->WorldBounds().Contains(field->object->Descendant("Caret")->Position());
    };
    // Eighty letters are far more than the field can show at once, so the text has to move for the
    // caret to stay visible.
    Type(std::string(80, 'm'));
    EXPECT_TRUE(caretShows()) << attributes;
    Type("", {Key::Home});
    EXPECT_TRUE(caretShows()) << attributes;
    field->SetText("m");
    RunFrames(1);
    // A short text needs no scrolling, so the offset left by the long one has to be gone.
    EXPECT_NEAR(Length(field->object->Descendant("Label")->anchoredPosition), 0, 0.01f) << attributes;
  }
}

}  // namespace
}  // namespace mirvo

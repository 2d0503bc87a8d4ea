// A rectangle that the player types into. A tap gives it the keyboard, which it keeps until a press elsewhere or
// until it is disabled. It makes its own text and caret as children; the frame behind them is the template's.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/input/pointer_target.h"
#include "engine/scene/action.h"
#include "engine/scene/margin.h"
#include "engine/text/text.h"

namespace mirvo {

class InputField : public PointerTarget {
 public:
  /// The field that has the keyboard, if any.
  static Ref<InputField> Focused();

  /// Shown while the field is empty.
  std::string placeholder;
  /// In code points; 0 is no limit.
  int characterLimit = 0;
  /// Wraps, and takes Enter as a line break.
  bool multiline = false;
  /// Takes only digits, after an optional minus sign.
  bool integer = false;

  Font font = Font::Bold;
  float fontSize = 36;
  TextAlign align = TextAlign::Left;
  Color textColor = Color::FromRgb(0x773710);
  Margin padding{{20, 10}, {20, 10}};

  /// These get the text: after each edit by the player, and on Enter in a single line.
  Action change;
  Action submit;
  Signal<const std::string&> changed;
  Signal<const std::string&> submitted;

  const std::string& GetText() const { return text_; }
  /// Keeps what the field accepts of it, and reports no change.
  void SetText(std::string_view text);

  void Focus();
  void Unfocus();
  bool IsFocused() const { return Focused() == this; }

  std::optional<std::string> ControlHandler() const override { return ""; }
  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override { Unfocus(); }
  void OnPointerClick(const PointerEvent& event) override;

  void Press(Key key);
  void Insert(std::string_view typed);
  void Erase(int index);
  void MoveCaret(int index);
  bool Accepts(char32_t code, std::u32string_view codes) const;
  void Report(const Action& action, const Signal<const std::string&>& signal) const;

  /// Brings the label up to date and answers how it is set.
  const TextLayout& ShowText();
  /// In the label's space.
  Rect CaretRect(const TextLayout& layout, int index) const;
  void ScrollTo(const TextLayout& layout, const Rect& caret);

  std::string text_;
  /// The number of code points before the caret.
  int caretIndex_ = 0;
  double caretMovedAt_ = 0;
  Ref<Text> label_;
  Ref<Graphic> caret_;
};

}  // namespace mirvo

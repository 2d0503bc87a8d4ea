/*
 * Edits text with the keyboard and shows it through a label and a caret that it creates itself.
 * `Update` feeds keystrokes to `Press` or `Insert`, which change `text_` and `caretIndex_`;
 * `LateUpdate` then lays the text out anew, scrolls the label and places the caret. The text is
 * stored as UTF-8, but the caret counts code points, so edits decode, change and encode again.
 * Focus is a single holder per run, shared by all fields.
 */
#include "engine/ui/input_field.h"

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/input/hit_test.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/utf8.h"

namespace mirvo {
namespace {

constexpr float kCaretWidth = 3;
constexpr double kBlinkSeconds = 1;
constexpr float kPlaceholderAlpha = 0.45f;

// One holder for all fields, so focusing one takes the keyboard from another without telling it;
// each field compares itself with the holder.
struct Keyboard {
  Ref<InputField> holder;
};

bool IsControlCode(char32_t code) { return code < ' ' || (code >= 0x7f && code < 0xa0); }

}  // namespace

MIRVO_COMPONENT(InputField);

void InputField::Describe(Schema& schema) {
  PointerTarget::Describe(schema);
  MIRVO_FIELDS(text_, placeholder, characterLimit, multiline, integer, font, fontSize, align, textColor, padding,
               change, submit);
  // Listed so that a copy of a field that is awake makes no second set of children; no template binds these.
  schema.Field("ownLabel", label_);
  schema.Field("ownCaret", caret_);
}

void InputField::Awake() {
  if (label_) return;
  const Ref<Object> view = Object::Create("View", object);
  view->Stretch();
  view->sizeDelta = -padding.Size();
  // Uneven padding shifts the centre by half the difference: 20 on the left and 10 on the right
  // move it 5 to the right.
  view->anchoredPosition = (padding.leftBottom - padding.rightTop) * 0.5f;
  view->Add<Clip>();
  label_ = Object::Create("Label", view)->Add<Text>();
  label_->object->Stretch();
  label_->tags = false;
  caret_ = Object::Create("Caret", label_->object)->Add<Image>();
  LateUpdate();
}

Ref<InputField> InputField::Focused() { return PerRun<Keyboard>().holder; }

void InputField::Focus() {
  if (!IsLive()) return;
  PerRun<Keyboard>().holder = this;
  // The size in bytes is never less than the number of code points, so `MoveCaret` clamps it to
  // the end: "é" gives 2 and lands at 1.
  MoveCaret(static_cast<int>(text_.size()));
}

void InputField::Unfocus() {
  if (IsFocused()) PerRun<Keyboard>().holder = nullptr;
  if (caret_) caret_->SetEnabled(false);
}

void InputField::OnPointerClick(const PointerEvent& event) {
  Focus();
  const TextLayout& layout = ShowText();
  const Vec2 point = label_->object->LocalToWorld().Inverse().Point(event.position);
  // The nearest line first, then the nearest gap in it.
  const auto distance = [&](int index) {
    const Vec2 offset = CaretRect(layout, index).Center() - point;
    return std::pair{std::abs(offset.y), std::abs(offset.x)};
  };
  int nearest = 0;
  for (int index = 1; index < std::ssize(layout.letters); ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  // While the placeholder shows, the nearest gap is one of its own; `MoveCaret` brings it back to
  // 0 because the text is empty.
  MoveCaret(nearest);
}

void InputField::Update() {
  if (!IsFocused()) return;
  // Comes before the keystrokes, so a press elsewhere drops those of the same frame.
  if (Input::Pointer().pressed && HitTest(Input::Pointer().screen) != object) Unfocus();
  for (const Keystroke& stroke : Input::Keystrokes()) {
    // A listener may have taken the focus away during the previous stroke.
    if (!IsFocused()) break;
    const std::string before = text_;
    stroke.key ? Press(*stroke.key) : Insert(stroke.text);
    // Enter in a single line submits. If a submit listener then clears the text, that is not
    // reported as a change.
    if (text_ != before && (multiline || stroke.key != Key::Enter)) Report(change, changed);
  }
}

void InputField::Press(Key key) {
  switch (key) {
    case Key::Left: return MoveCaret(caretIndex_ - 1);
    case Key::Right: return MoveCaret(caretIndex_ + 1);
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(static_cast<int>(text_.size()));
    // At the start this passes -1, which `Erase` ignores. Delete at the end removes nothing, as
    // there is no code point at that index.
    case Key::Backspace: return Erase(caretIndex_ - 1);
    case Key::Delete: return Erase(caretIndex_);
    case Key::Enter: return multiline ? Insert("\n") : Report(submit, submitted);
    default: return;
  }
}

// Goes through `Insert`, so the limit and the character rules hold here too. Neither `change` nor
// `changed` is called from here.
void InputField::SetText(std::string_view text) {
  // `text` may be this field's own.
  const std::string kept(text);
  text_.clear();
  caretIndex_ = 0;
  Insert(kept);
}

// Judges one code point against the text so far and the caret. The limit counts code points, and 0
// means none.
bool InputField::Accepts(char32_t code, std::u32string_view codes) const {
  if (characterLimit > 0 && std::ssize(codes) >= characterLimit) return false;
  if (!integer) return !IsControlCode(code) || code == '\n';
  // Nothing may go before a minus: with the caret at the front of "-5", a 3 would make "3-5".
  if (caretIndex_ == 0 && codes.starts_with('-')) return false;
  return (code >= '0' && code <= '9') || (code == '-' && caretIndex_ == 0);
}

void InputField::Insert(std::string_view typed) {
  std::u32string codes = DecodeUtf8(text_);
  for (char32_t code : DecodeUtf8(typed)) {
    if (code == '\t' || (code == '\n' && !multiline)) code = ' ';
    // Refused characters are skipped one by one, not the whole input: "12a3" in an integer field
    // becomes "123".
    if (Accepts(code, codes)) codes.insert(caretIndex_++, 1, code);
  }
  text_ = EncodeUtf8(codes);
  MoveCaret(caretIndex_);
}

void InputField::Erase(int index) {
  if (index < 0) return;
  text_ = EncodeUtf8(DecodeUtf8(text_).erase(index, 1));
  MoveCaret(index);
}

void InputField::MoveCaret(int index) {
  caretIndex_ = std::clamp(index, 0, static_cast<int>(DecodeUtf8(text_).size()));
  // Restarts the blink, so the caret stays visible right after each edit or move.
  caretMovedAt_ = Time::RealNow();
}

void InputField::Report(const Action& action, const Signal<const std::string&>& signal) const {
  // A listener may change the text.
  const std::string text = text_;
  action(text);
  signal(text);
}

const TextLayout& InputField::ShowText() {
  const bool empty = text_.empty();
  label_->SetText(empty ? placeholder : text_);
  label_->color = textColor.WithAlpha(textColor.a * (empty ? kPlaceholderAlpha : 1));
  label_->font = font;
  label_->fontSize = fontSize;
  label_->align = align;
  label_->verticalAlign = multiline ? VerticalAlign::Top : VerticalAlign::Center;
  label_->wrap = multiline;
  label_->shrink = empty;
  return label_->LayoutIn(label_->object->Size());
}

// In the label's own space. `index` may equal the number of code points, so the layout needs an
// entry for the end of the text.
Rect InputField::CaretRect(const TextLayout& layout, int index) const {
  const Rect view = label_->object->LocalRect();
  Vec2 pen = view.At(AlignmentPoint(label_->align, label_->verticalAlign)) + layout.letters[index].pen;
  // Spaces hang over the end of a wrapped line, where the caret must not follow them.
  if (multiline) pen.x = std::min(pen.x, view.max.x - kCaretWidth);
  const float em = fontSize * layout.scale;
  return Rect::Around(pen + Vec2{kCaretWidth, TextLayout::kCapHeight * em} * 0.5f,
                      {kCaretWidth, TextLayout::kLineHeight * em});
}

void InputField::ScrollTo(const TextLayout& layout, const Rect& caret) {
  const int axis = multiline ? 1 : 0;
  const Rect view = label_->object->LocalRect();
  const Rect first = CaretRect(layout, 0);
  const Rect last = CaretRect(layout, static_cast<int>(layout.letters.size()) - 1);
  const auto showing = [&](float scroll, const Rect& part) {
    // Moves a part into view by the least shift. In a view from -50 to 50, a part from 60 to 63
    // turns a scroll of 0 into -13.
    return std::max(std::min(scroll, view.max[axis] - part.max[axis]), view.min[axis] - part.min[axis]);
  };
  // No further from rest than it takes to show the ends, and then as far as it takes to show the caret.
  const float atFirst = showing(0, first), atLast = showing(0, last);
  float& scroll = label_->object->anchoredPosition[axis];
  scroll = showing(std::clamp(scroll, std::min(atFirst, atLast), std::max(atFirst, atLast)), caret);
}

void InputField::LateUpdate() {
  const TextLayout& layout = ShowText();
  // Without focus the caret counts as being at the start, so the field scrolls back to show its
  // beginning.
  const Rect caret = CaretRect(layout, IsFocused() ? caretIndex_ : 0);
  ScrollTo(layout, caret);
  // The caret is a child of the label, so it needs no correction for the scroll.
  caret_->object->anchoredPosition = caret.Center();
  caret_->object->sizeDelta = caret.Size();
  caret_->color = textColor;
  caret_->SetEnabled(IsFocused() && std::fmod(Time::RealNow() - caretMovedAt_, kBlinkSeconds) < kBlinkSeconds / 2);
}

}  // namespace mirvo

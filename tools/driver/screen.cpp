/*
 * Answers questions about the screen by walking the live object tree anew on each call, so no
 * answer outlives the frame it was asked in. Controls come from the input system's reachable ones,
 * and each visible text is then attached as a caption to the control that would take its tap.
 * Finding a control by name builds on that list, and falls back on the texts around it. Handlers
 * and field names are read from the components' schemas, which lets a script use the spelling of a
 * template.
 */
#include "driver/screen.h"

#include <algorithm>
#include <cctype>

#include "engine/input/hit_test.h"
#include "engine/render/visible_tree.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

// One step of an 8-bit alpha channel; what is fainter counts as not shown.
constexpr float kLeastOpacity = 1.0f / 255;

struct ShownText {
  Ref<Object> object;
  std::string text;
};

/// With one space for each run of white space, so that a script can name a text that has line breaks.
std::string OneLine(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  return Join(std::vector<std::string>(words.begin(), words.end()), " ");
}

// Looks for a match with no letter or digit on both sides of either end. "Level 1" in "Level 12"
// ends between "1" and "2" and is refused; the search then goes on one byte further, as a later
// match may still be whole. Empty words match any text.
bool HasWholeWords(std::string_view text, std::string_view words) {
  const auto splitsWord = [text](std::size_t at) {
    const auto inWord = [](unsigned char c) { return std::isalnum(c) != 0; };
    return at > 0 && at < text.size() && inWord(text[at - 1]) && inWord(text[at]);
  };
  for (std::size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
    if (!splitsWord(at) && !splitsWord(at + words.size())) return true;
  }
  return false;
}

// Takes the place by value because it grows the rectangle for its own test.
bool Shows(const Text& text, VisibleObject place) {
  if (!text.IsLive() || place.opacity * text.color.a < kLeastOpacity) return false;
  // Where its rectangle has no size, a text stands on the object's origin.
  const Vec2 size = place.rect.Size();
  // Each comparison gives 0 or 1, so only an axis without size grows, by one pixel's worth.
  // Otherwise the bounds would be empty and the text would count as hidden.
  place.rect = place.rect.Grown(Vec2(size.x <= 0, size.y <= 0) * place.pixelSize);
  return !place.ScreenBounds().Empty();
}

// Keeps tree order, which `ShowsInOrder` and the order of captions rest on. Texts of nothing but
// white space are dropped here, so the callers needn't test for them.
std::vector<ShownText> ShownTexts() {
  std::vector<VisibleObject> places;
  ListInTreeOrder(places);
  std::vector<ShownText> shown;
  for (const VisibleObject& place : places) {
    const Ref<Text> text = place.object->Get<Text>();
    if (!text || !Shows(*text, place)) continue;
    if (std::string plain = text->PlainText(); !Trim(plain).empty()) shown.push_back({place.object, std::move(plain)});
  }
  return shown;
}

// The callback is handed what the field links to and gives the same back, so the field ends as it
// was.
bool LinksTo(const FieldSlot& field, const Component& target) {
  if (!field.operations->bind) return false;
  // Copying a link onto itself is how a schema tells where it leads.
  bool found = false;
  field.operations->copy(field.address, field.address, [&](Tracked* linked) {
    found |= linked == &target;
    return linked;
  });
  return found;
}

// Searches the target's own object first and then each parent in turn, so the nearest component
// that binds it gives the name.
std::optional<std::string> NameOfFieldBinding(const Component& target) {
  for (Ref<Object> holder = target.object; holder; holder = holder->Parent()) {
    for (const auto& component : holder->Components()) {
      const Schema schema(*component);
      for (const FieldSlot& field : schema.Fields()) {
        if (LinksTo(field, target)) return std::string(field.name);
      }
    }
  }
  return std::nullopt;
}

std::string ControlName(const Object& object) {
  const Ref<InputField> input = object.Get<InputField>();
  return input ? NameOfFieldBinding(*input).value_or(object.name) : object.name;
}

// For the handler `OnClickTab` with the argument `2` on a `Shop`, this accepts `OnClickTab` and
// `OnClickTab:2`, each with or without `Shop.` before it. The type is that of the action's target,
// not of the component that holds the action.
bool IsSpelled(const Action& action, std::string_view spelling) {
  if (!action) return false;
  const Component& target = *action.target;
  const std::string prefix = TypeName(typeid(target)) + ".";
  if (spelling.starts_with(prefix)) spelling.remove_prefix(prefix.size());
  return spelling == action.handler || spelling == action.handler + ":" + action.argument;
}

// Unlike `ShowsText`, a caption has to match as a whole, apart from its white space: "Play"
// doesn't find a button that reads "Play again".
bool IsCalled(const Control& control, std::string_view what) {
  const auto isCaption = [what](const std::string& caption) { return OneLine(caption) == OneLine(what); };
  return control.handler == what || control.name == what || control.object->name == what ||
         std::ranges::any_of(control.captions, isCaption) || IsWiredTo(*control.object, what);
}

}  // namespace

std::vector<Control> ControlsOnScreen() {
  std::vector<Control> controls;
  for (const auto& [object, handler, point] : ReachableControls()) {
    controls.push_back({.object = object, .name = ControlName(*object), .handler = handler, .point = point});
  }
  // A text is the caption of the nearest target above it alone, not of a backdrop that holds a whole window.
  for (ShownText& shown : ShownTexts()) {
    const Ref<PointerTarget> target = shown.object->GetInParents<PointerTarget>();
    if (!target) continue;
    const auto control = std::ranges::find(controls, target->object, &Control::object);
    if (control != controls.end()) control->captions.push_back(std::move(shown.text));
  }
  return controls;
}

// Goes from the strictest match to the loosest, each pass over all controls before the next
// begins, so a loose match early in the tree can't hide a strict one further on. Within a pass the
// first in tree order wins.
std::optional<Control> FindControl(std::string_view what) {
  const std::vector<Control> controls = ControlsOnScreen();
  // A control whose own handler it is comes before one that is only wired to it too, as a field that submits to the
  // handler of the button beside it.
  const auto ownHandler = [what](const Control& control) {
    if (control.handler == what) return true;
    // "Type.handler" names the component too.
    return !control.handler.empty() && what.ends_with("." + control.handler) && IsWiredTo(*control.object, what);
  };
  for (const Control& control : controls) {
    if (ownHandler(control)) return control;
  }
  for (const Control& control : controls) {
    if (IsCalled(control, what)) return control;
  }
  // Failing those, the control nearest to a text that reads so, as the button of a row that shows a name beside it.
  for (const ShownText& shown : ShownTexts()) {
    if (OneLine(shown.text) != OneLine(what)) continue;
    // Climbs from the text one parent at a time and stops at the first that holds a control. This
    // finds the button in the text's own row before those of other rows.
    for (Ref<Object> holder = shown.object->Parent(); holder; holder = holder->Parent()) {
      const auto inside =
          std::ranges::find_if(controls, [&](const Control& control) { return control.object->IsInside(*holder); });
      if (inside != controls.end()) return *inside;
    }
  }
  return std::nullopt;
}

// Tests every action field of every component on this object alone; children and parents are not
// searched.
bool IsWiredTo(const Object& object, std::string_view handler) {
  for (const auto& component : object.Components()) {
    const Schema schema(*component);
    for (const FieldSlot& field : schema.Fields()) {
      if (field.operations->isAction && IsSpelled(*static_cast<const Action*>(field.address), handler)) return true;
    }
  }
  return false;
}

std::vector<std::string> TextsOnScreen() {
  std::vector<std::string> texts;
  for (ShownText& shown : ShownTexts()) texts.push_back(std::move(shown.text));
  return texts;
}

bool ShowsText(std::string_view words) {
  const std::string wanted = OneLine(words);
  return std::ranges::any_of(ShownTexts(),
                             [&](const ShownText& shown) { return HasWholeWords(OneLine(shown.text), wanted); });
}

// Takes the earliest text that fits each phrase, which leaves the most texts for the phrases after
// it. As the search resumes behind that text, one text can't serve two phrases: asking for "Ann"
// twice needs two texts with "Ann". Without phrases the answer is true.
bool ShowsInOrder(const std::vector<std::string_view>& phrases) {
  const std::vector<ShownText> shown = ShownTexts();
  auto next = shown.begin();
  for (const std::string_view phrase : phrases) {
    const std::string wanted = OneLine(phrase);
    next = std::ranges::find_if(next, shown.end(),
                                [&](const ShownText& text) { return HasWholeWords(OneLine(text.text), wanted); });
    if (next == shown.end()) return false;
    ++next;
  }
  return true;
}

std::vector<std::string> OpenWindows() {
  std::vector<std::string> names;
  for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) names.push_back(window->UIName());
  return names;
}

// Leaves out the object itself: with two children, one of which has three of its own, the count is
// 2 + 3 = 5.
int CountBelow(const Object& object) {
  int count = object.ChildCount();
  for (const auto& child : object.ChildrenView()) count += CountBelow(*child);
  return count;
}

}  // namespace mirvo

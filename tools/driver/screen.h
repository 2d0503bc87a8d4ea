// What a player sees and can reach in the running game. Asking changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace mirvo {

struct Control {
  Ref<Object> object;
  /// The object's name; for an input field, that of the field that binds it.
  std::string name;
  std::string handler;
  /// The texts that show on it.
  std::vector<std::string> captions;
  /// Where a finger hits it, in pixels from the top left.
  Vec2 point;
};

/// The controls that a tap would work now, in tree order.
std::vector<Control> ControlsOnScreen();
/// The first of them with that name, caption or handler.
std::optional<Control> FindControl(std::string_view what);

/// Whether the object is wired to a handler, given as a template would: `OnClickTab`, `OnClickTab:2`,
/// `Shop.OnClickTab`.
bool IsWiredTo(const Object& object, std::string_view handler);

/// Without tags, in tree order. Left out are those that are empty, transparent, clipped away or off the screen, but not
/// those that something else covers.
std::vector<std::string> TextsOnScreen();
/// Whether one of them has these whole words in a row: "Level 1" is in "Level 1 won", not in "Level 12".
bool ShowsText(std::string_view words);
/// Each phrase is shown, as `ShowsText` finds it, in a text after the one that showed the phrase before it: the rows of
/// a list in their order.
bool ShowsInOrder(const std::vector<std::string_view>& phrases);

/// The names of the open windows, from bottom to top.
std::vector<std::string> OpenWindows();

/// The objects below this one, at every depth, active or not.
int CountBelow(const Object& object);

}  // namespace mirvo

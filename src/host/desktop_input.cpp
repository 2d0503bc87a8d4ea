/*
 * Turns SDL events into calls of `Input`, with pointer positions converted from the window's
 * points to the game's pixels. Key presses go through a table of bindings, except for the paste
 * shortcuts, which post the clipboard as text. Typed text comes as an event of its own.
 */
#include "host/desktop_input.h"

#include "engine/input/input.h"

namespace mirvo {
namespace {

struct KeyBinding {
  SDL_Keycode code{};
  Key key{};
  /// Whether holding it down presses it again and again. A held Escape must not close one window after another.
  bool repeats = false;
};

constexpr KeyBinding kKeyBindings[] = {
    {SDLK_ESCAPE, Key::Back},
    {SDLK_F3, Key::F3},
    {SDLK_q, Key::Q},
    {SDLK_t, Key::T},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_BACKSPACE, Key::Backspace, true},
    {SDLK_DELETE, Key::Delete, true},
    {SDLK_LEFT, Key::Left, true},
    {SDLK_RIGHT, Key::Right, true},
};

bool IsPaste(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

void PostKey(const SDL_KeyboardEvent& event) {
  // Paste is looked for first, and returns, so that the shortcut's key is not looked up in the
  // bindings as well.
  if (IsPaste(event.keysym)) {
    if (const SdlPtr<char> text(SDL_GetClipboardText()); text) Input::PostText(text.get());
    return;
  }
  for (const KeyBinding& binding : kKeyBindings) {
    // SDL marks the presses it makes for a held key with `repeat`. A held Backspace is therefore
    // posted again and again, but a held Escape once.
    if (binding.code == event.keysym.sym && (binding.repeats || !event.repeat)) Input::PostKey(binding.key);
  }
}

void PostButton(const SDL_MouseButtonEvent& event, const GameWindow& window) {
  // Drops both the press and the release of other buttons, so `Input` sees no release without its
  // press.
  if (event.button != SDL_BUTTON_LEFT) return;
  const Vec2 point = window.ToScreen(event.x, event.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    Input::PostPointerDown(point);
  } else {
    Input::PostPointerUp(point);
  }
}

}  // namespace

void PostInput(const SDL_Event& event, const GameWindow& window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return PostButton(event.button, window);
    case SDL_MOUSEMOTION: return Input::PostPointerMove(window.ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL:
      return Input::PostWheel(window.ToScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    case SDL_KEYDOWN: return PostKey(event.key);
    case SDL_TEXTINPUT: return Input::PostText(event.text.text);
    default: return;
  }
}

}  // namespace mirvo

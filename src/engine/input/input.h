// The finger and the keys. The host posts what happens whenever it likes; the engine applies it at the start of the
// next frame, routes the pointer to its `PointerTarget`s, and the game polls a state that stands still within a frame.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace mirvo {

MIRVO_ENUM(Key, Back, F3, Q, T, Backspace, Delete, Left, Right, Home, End, Enter);

/// A key that went down or, without a key, text that was typed or pasted.
struct Keystroke {
  std::optional<Key> key;
  std::string text;
};

struct PointerState {
  /// In pixels from the top left of the screen, so y points down.
  Vec2 screen{0, 0};
  Vec2 world{0, 0};
  /// Went down in this frame. Even the shortest press is `held` for that one frame.
  bool pressed = false;
  bool held = false;
  /// Was lifted in this frame. A cancelled press just stops being `held`.
  bool released = false;
  /// Whether the latest press began on a `PointerTarget`.
  bool beganOverUi = false;
};

class Input {
 public:
  // For the game.
  static const PointerState& Pointer();
  /// Whether the key went down in this frame.
  static bool KeyPressed(Key key);
  /// This frame's keys and text, in the order they came.
  static std::span<const Keystroke> Keystrokes();

  // For the host. Points are in pixels from the top left of the screen.
  static void PostPointerDown(Vec2 screen);
  static void PostPointerMove(Vec2 screen);
  static void PostPointerUp(Vec2 screen);
  /// Positive notches roll away from the player, towards the start of a list.
  static void PostWheel(Vec2 screen, float notches);
  static void PostKey(Key key);
  /// Typed or pasted UTF-8.
  static void PostText(std::string text);

 private:
  friend class Engine;
  static void BeginFrame();
  /// Ends the press without a click, and drops the pointer events that are still waiting.
  static void CancelPress();
};

}  // namespace mirvo

// Turns the pointer's downs, moves and ups into the events of `PointerTarget`s. Internal to the engine.
#pragma once

#include <vector>

#include "engine/input/pointer_target.h"

namespace mirvo {

class PointerRouter {
 public:
  /// Answers whether the press hit a target.
  bool Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release();
  void Cancel();
  static void Wheel(Vec2 screen, float notches);

 private:
  using Targets = std::vector<Ref<PointerTarget>>;
  using Handler = void (PointerTarget::*)(const PointerEvent&);

  void BeginDragIfDue();
  /// Keeps `over_` up to date, with an Exit when the pointer is no longer over the pressed object.
  void SetOver(bool over);
  bool IsOverPressed() const;
  void EndPress(bool click);
  /// For the events that a target gets only while it is live.
  void SendToLive(const Targets& targets, Handler handler) const;
  /// For the events that end what a target has begun.
  void SendToAll(const Targets& targets, Handler handler) const;

  Ref<Object> pressedObject_;
  Targets pressed_;
  Targets dragged_;
  bool over_ = false;
  Vec2 pressScreen_{0, 0};
  Vec2 screen_{0, 0};
  PointerEvent event_;
};

}  // namespace mirvo

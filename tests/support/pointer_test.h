// The fixture of tests that press things: a canvas on which a reference pixel is a screen pixel, and a finger that
// goes through `Input` as the host's does. Its points are measured from the middle of the canvas, with y up.
#pragma once

#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "support/engine_test.h"

namespace mirvo {

class PointerTest : public EngineTest {
 protected:
  PointerTest() { canvas->Add<Canvas>(); }

  static Vec2 OnScreen(Vec2 point) { return Screen::Size() * 0.5f + Vec2{point.x, -point.y}; }

  static Ref<Object> Box(Ref<Object> parent, Vec2 position, Vec2 size, std::string name = "Box") {
    const Ref<Object> box = Object::Create(std::move(name), parent);
    box->anchoredPosition = position;
    box->sizeDelta = size;
    return box;
  }

  void Press(Vec2 point) {
    Input::PostPointerDown(OnScreen(finger_ = point));
    RunFrames(1);
  }

  void Slide(Vec2 by, int frames = 1) {
    for (int frame = 0; frame < frames; ++frame) {
      Input::PostPointerMove(OnScreen(finger_ += by / static_cast<float>(frames)));
      RunFrames(1);
    }
  }

  void Release() {
    Input::PostPointerUp(OnScreen(finger_));
    RunFrames(1);
  }

  void Tap(Vec2 point) {
    Press(point);
    Release();
  }

  Ref<Object> canvas = Object::Create("Canvas");

 private:
  Vec2 finger_{0, 0};
};

}  // namespace mirvo

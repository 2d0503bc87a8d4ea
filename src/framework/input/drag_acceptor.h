// Takes the drags that begin on its object, along either axis, and passes their three phases on.
#pragma once

#include "engine/input/pointer_target.h"

namespace mirvo {

class DragAcceptor : public PointerTarget {
 public:
  Callback<const PointerEvent&> m_OnBeginDrag;
  Callback<const PointerEvent&> m_OnDrag;
  Callback<const PointerEvent&> m_OnEndDrag;

 private:
  bool TakesDrag(Axis) const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override { m_OnBeginDrag(event); }
  void OnDrag(const PointerEvent& event) override { m_OnDrag(event); }
  void OnEndDrag(const PointerEvent& event) override { m_OnEndDrag(event); }
};

}  // namespace mirvo

// The window of a local service that stands in for one of the phone's own, above the whole game. It slides in on real
// time, since the game may stand still behind it, and the back key cancels it, as it would the phone's.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class StandInSheet : public Component {
 protected:
  /// Brings `sheet` in from below to where its template put it, and keeps the sheet across scenes.
  void SlideIn(Ref<Object> sheet);
  virtual void OnClickCancel() = 0;

 private:
  // Late, so that the game has already ignored the key while the sheet covers it.
  void LateUpdate() override;
};

}  // namespace mirvo

// The toast: a short message that pops up, rises and goes. A scene that shows toasts includes "UI/Common/Toast".
#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace mirvo {

class GameTopTip : public Component {
 public:
  /// Shows the text in the current scene's toast. Where there is none yet, the next toast to wake shows the last text.
  static void Show(std::string_view text);
  /// Takes away the toast that shows or waits, for a window that says the same and more.
  static void Clear();

  /// Takes the place of a toast that is still rising.
  void Tip(std::string_view strText);
  bool IsFlying() const { return bTipFlying; }

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void Update() override;
  void Rest();

  /// The plate, with the text on it or below it.
  Ref<Object> txtTip;
  bool bTipFlying = false;
  float fTipDefaultPosY = 0;
};

}  // namespace mirvo

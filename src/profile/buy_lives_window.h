// Shows the lives and the time to the next one, and offers a refill for gold or one life for a video.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class BuyLivesWindow : public UIWindowBase {
 public:
  /// Whether the player may start a level. If not, this window opens.
  static bool HasLifeOrOpens();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void Update() override;
  void OnClickBuyLife();
  void OnClickADBuyMove();

  Ref<Text> lifeTimeText, lifeText;
  /// The price stands on the refill button of either layout.
  std::vector<Ref<Text>> goldNumText;
  Ref<Object> nextLifeText, fullText;
  /// The layout without the video, and the one with it.
  Ref<Object> MainBtn, ADBtn;
};

}  // namespace mirvo

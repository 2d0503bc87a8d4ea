// The offer of five more moves, for gold or, the first time in an attempt, for a video. With a win streak running, the
// first refusal slides in a warning. Leaving without buying loses the level.
#pragma once

#include "engine/assets/sprite.h"
#include "level/windows/out_of_moves_window.h"

namespace mirvo {

class Image;
class Text;

class BuyMoveWindow final : public OutOfMovesWindow {
 public:
  static inline Ref<BuyMoveWindow> Instance;

  /// Moves were bought, so closing is no loss.
  bool isBuyMove = false;

  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  Routine ExitAnim(UIAnimCallBack animComplete) override;
  void OnClickBuyMove();
  void OnClickADBuyMove();

  /// The warning is showing.
  bool isClickClose = false;
  std::vector<Ref<Text>> goldNumText;
  Ref<Text> BuyMove_info;
  Ref<Image> PropImage, PropImage2;
  /// By the refills bought so far, and by the streak.
  std::vector<Sprite> buyMoveSprite, buyMoveSprite2;
  /// The layout without the video, and the one with it.
  Ref<Object> MainBtn, AdBtn;
  /// The offer and the warning.
  Ref<Object> buymove1, buymove2;
};

}  // namespace mirvo

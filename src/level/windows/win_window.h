// Ends a won level. Opening it books the win; it then counts out the stars, offers one video, and leads to the hub or,
// after the very first level, straight into the second.
#pragma once

#include "framework/ui/ui_window_base.h"
#include "level/windows/win_offer.h"

namespace mirvo {

class CrownButton;
class LevelHeading;
class Text;

class WinWindow final : public UIWindowBase {
 public:
  static inline Ref<WinWindow> Instance;

  /// The offer's video has been watched.
  void ADCallBack();

  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  void OnClickPlay();
  void OnClickAD();

  void ShowOffer();
  /// Brings in the stars that the player has beyond those shown, and lets them all glow.
  Routine CountStars(float delay);
  Routine PlayStar(int star);
  Routine ShowProp(RewardObj reward);
  void PropEnd();

  Ref<LevelHeading> heading;
  Ref<CrownButton> playButton;
  Ref<Text> scoreText, goldText, adNumText;
  std::vector<Ref<Object>> starGameObj;
  /// The offer, its icon's place, what replaces it after the video, and where the reward flies.
  Ref<Object> adPanel, adFreeParent, adFreeEnd, adEndGameObj;
  /// Carries what an opening creates.
  Ref<Object> stage;

  WinOffer offer_;
  std::vector<Ref<Object>> stars_;
  /// The stars have been counted, and the buttons act.
  bool initEnd = false;
  bool isShowProp = false;
};

}  // namespace mirvo

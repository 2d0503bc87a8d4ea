// The win streak on a bar with its three crowns: shown as it stands from the hub's icon, or climbing to its new step
// after a won level.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;

class LianshengWindow final : public UIWindowBase {
 public:
  /// Called once the window has opened. With `isAnim`, the bar starts at the step before the streak and climbs to it.
  void InitWinning(bool isAnim);

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  void OnRefresh() override {}

  /// The bar shows step `step` (1 to 3) at once, with its crown glowing.
  void ShowStep(int step);
  /// The bar climbs from the step before to `step`.
  Routine ClimbTo(int step);
  void PopCrown(int step);
  void LightCrown(int step);
  Ref<Image> Highlight(int step) const;
  Ref<Object> Crown(int step) const;

  Ref<Object> winningArrow;
  Ref<Image> winningProgress;
  Ref<Image> winning1_down, winning2_down, winning3_down;
  Ref<Object> winning1_crown, winning2_crown, winning3_crown;
  Ref<Object> fx_ui_liansheng_boomlizi_loop;
  Ref<Text> Liansheng_title, Liansheng_info, Liansheng_btn;
};

}  // namespace mirvo

// The windows around the chests: the two tips that say what the star chest and the level chest still need when their
// hub buttons are pressed too soon, and the limited-time chest's window with its keys and time left, which opens that
// chest in the chest window once its keys are complete.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;

/// A tip: the window base's animations, each followed by a frame.
class ChestTipWindow : public UIWindowBase {
 protected:
  void OnRefresh() override {}
  Routine EnterAnim(UIAnimCallBack animComplete) override;
  Routine PauserAnim(UIAnimCallBack animComplete) override;
  Routine ExitAnim(UIAnimCallBack animComplete) override;
};

class StarChestTipWindow final : public ChestTipWindow {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Text> infoText, StarChestTip_title, StarChestTip_tip, StarChestTip_btn;
};

class LevelChestTipWindow final : public ChestTipWindow {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Text> infoText, LevelChest_title, LevelChest_tip, LevelChest_btn;
};

/// Shows one of two views, chosen as it opens: the keys and the time left while keys are missing, or the chest ready
/// to open. It closes by itself once the chest has ended.
class XianshibaoxiangWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnRefresh() override {}
  void Update() override;
  /// The chest window opens a moment after this one has begun to close.
  Routine ExitAnim(UIAnimCallBack animComplete) override;
  void OpenBaoxiang();

  Ref<Object> UnFullObj, FullObj;
  Ref<Image> UnFullProgress;
  Ref<Text> UnFullProgressText, UnFullTime;
  /// The player chose to open the chest.
  bool isOpen = false;
  Ref<Text> Xianshibaoxiang_title, Xianshibaoxiang_tip, Xianshibaoxiang_tip2, Xianshibaoxiang_btn;
};

}  // namespace mirvo

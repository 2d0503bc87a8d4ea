// The gallery of the episodes' pictures, which a tap on the hub's landscape opens. It starts at the player's own
// episode.
#pragma once

#include "engine/ui/recycling_list.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

/// The gallery's list: a row an episode, and one more that closes it.
class DynamicScrollView final : public RecyclingList {
 public:
  /// Scrolls to the application's current map, and fills the rows in view at once.
  void InitMap();
};

class PuzzleUIWindow final : public UIStillWindow {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<DynamicScrollView> scrollView;
};

}  // namespace mirvo

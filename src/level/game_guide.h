// What a tutorial lays over the level: the panel with its text and button, the arrow at the goal, and the pointing
// paws.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "level/guide_data.h"

namespace mirvo {

class Text;

class GameGuide : public Component {
 public:
  static inline Ref<GameGuide> Instance;

  void ShowPanel(GuideType guideType, std::string_view text, float x, float y, bool showBtn);
  /// Takes away all that the step showed.
  void HidePanel();
  /// Ends the step, and begins the next.
  void ClickContinue();

  void ShowTargetGuid();
  void HideTargetGuid();
  /// No step points at the moves, so both of these hide that arrow.
  void ShowMoveGuid() { HideMoveGuid(); }
  void HideMoveGuid();
  void ShowBtn();
  void HideBtn();

  /// A paw that swipes between the first two cells, rightwards or downwards.
  void ShowShouZhi(const std::vector<Cell>& cells);
  /// A paw that taps a point of the board.
  void ShowShouZhiDianji(Vec2 boardPos);
  /// A paw that taps a button.
  void ShowShouZhiDianjiUI(Vec2 worldPos);

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }

  Ref<Object> AddFinger(Template look, Ref<Object> parent);
  Routine PlayShouZhiMove(Ref<Object> finger, Vec2 start, Vec2 end);

  Ref<Object> targetGuid, targetMove, guidePanel, guidePanelBtn;
  Ref<Text> guidePanelText;
  Template shouZhiObj, shouZhiUIObj;

  /// The paws of this step.
  std::vector<Ref<Object>> shouzhi_;
};

}  // namespace mirvo

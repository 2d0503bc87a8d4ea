// Runs a level's tutorial step by step, and meanwhile lets through only the input that the step asks for. `GameGuide`
// shows the steps.
#pragma once

#include "framework/singleton.h"
#include "level/guide_data.h"

namespace mirvo {

class GameGuideManage : public Singleton<GameGuideManage> {
 public:
  /// A tutorial runs, or is about to.
  bool isGuide = true;

  /// Loads the steps of the level that is being built. A malformed file is logged, and gives none.
  void InitGuidData();
  /// The intro is over: begins the tutorial or, without one, has the boosters placed.
  void InitGuid();
  void NextStep();

  bool IsGuide() const { return isGuide; }
  /// Null before the tutorial has begun and after its end.
  const GuideData* CurrentStep() const;

  // Filters, which allow everything outside a tutorial.
  /// Whether booster 4, 5 or 6 may be picked. Picking the one that a step points at ends the step.
  bool UseProp(int propIndex);
  /// Whether the picked booster may be used on the cell.
  bool UseProp2(int row, int col) const;
  bool GridCanMove(int row, int col) const;
  bool UseStting() const { return !isGuide; }

  /// A swap was accepted.
  void CandyChange();
  /// A booster was used.
  void PropEnd();

 private:
  void InitData(int level);
  void ReportStep() const;
  /// Goes on to the next step once the board has settled.
  Routine CheckNextLevel();

  std::vector<GuideData> guideList_;
  /// Counts from 1, and is 0 until the tutorial begins.
  int iStep_ = 0;
  /// The guided swap has been made, and its cascade still runs.
  bool checkNextGuide_ = false;
};

}  // namespace mirvo

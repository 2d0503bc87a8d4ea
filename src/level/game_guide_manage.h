// Runs a level's tutorial step by step, and meanwhile lets through only the input that the step asks for.
#pragma once

#include "framework/singleton.h"

namespace mirvo {

class GameGuideManage : public Singleton<GameGuideManage> {
 public:
  /// A tutorial runs.
  bool isGuide = true;

  /// Loads the steps of the level that is being built.
  void InitGuidData();
  /// The intro is over: begins the tutorial or, without one, has the boosters placed.
  void InitGuid();

  bool GridCanMove(int row, int col) const;
  /// A swap was accepted.
  void CandyChange();
};

}  // namespace mirvo

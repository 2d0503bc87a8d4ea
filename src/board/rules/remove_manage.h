// Finds matches and starts their removal. The test of one item decides what its group makes and which item becomes the
// new special; the passes, which the frame loop calls, run that test over the board and release the hit locks.
#pragma once

#include <vector>

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class Candy;

class RemoveManage : public Singleton<RemoveManage> {
 public:
  // One item.
  void CheckObj(Ref<Candy> mCanady, bool automatic) { CheckCreateSkillAndRemove(mCanady, automatic); }
  /// Marks the best match through the item for removal. With `automatic`, through any idle item of its colour that is
  /// connected to it.
  void CheckCreateSkillAndRemove(Ref<Candy> candy, bool automatic);
  /// Whether the item is in a row or column of at least three that may match.
  static bool CheckLine(Ref<Candy> candy);
  /// Whether the item and three of its neighbours make a square that may match.
  static bool CheckF(Ref<Candy> candy);
  /// The idle neighbours of its colour: up, down, left, right. Good until the next call.
  const std::vector<Ref<Candy>>& GetCandyRound(Ref<Candy> candy);
  /// Where a special that is made at the item goes: to a plain neighbour, if the item is a special already.
  static Ref<Candy> GetSkillCandy(Ref<Candy> candy);
  /// Whether a removal on the item's cell spreads the under-layer.
  static bool AffectD(Ref<Candy> candy);
  /// Whether the board holds a line or a square of idle items that the next pass will find: a quick look that spares
  /// most frames the test of every item.
  static bool HasMatch();

  // The passes.
  /// Tests every idle item, starts the removal of all that are marked, and counts that as a step of the cascade.
  void CheckRemove();
  /// Only starts the removal of the marked items.
  static void WinCheckRemove();
  /// Releases the hit locks of all items and covers.
  static void SetLockFlase();
  /// Fires the second blasts, on the second call that finds the board settled.
  static void ChckShakeRemove();
  static void ShakeRemove();
  /// Lets the pieces that take one hit a cascade take the next, once nothing is being removed.
  static void checkStrawberryLock();

 private:
  // Kept for their capacity.
  std::vector<Ref<Candy>> candyList_;
  std::vector<Ref<Candy>> candylist1_;
  std::vector<Ref<Candy>> checkTempList_;
};

}  // namespace mirvo

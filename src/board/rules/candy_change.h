// Turns the player's finger into swaps. A drag picks an item and its neighbour, the exchange rule accepts the pair or
// sends it back, and an accepted pair is processed once it has changed places. The board's controller ends the move.
#pragma once

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class Candy;

class CandyChange : public Singleton<CandyChange> {
 public:
  /// The item under the finger, and the neighbour that the drag chose. A press judges one pair at most: the partner
  /// stays until the finger is lifted or the move ends.
  Ref<Candy> SelectCandy, ChangeCandy;

  /// Any two neighbours swap for free, and nothing matches or falls.
  bool isDebug = false;
  /// An accepted swap and its cascade are running.
  bool isSwitch = false;
  /// An accepted swap has not been processed yet. The first holds the end of the move back, the second the match pass.
  bool checkRemove = false, isSwitchMove = false;
  /// The cascade has settled once; the move ends when it is found settled again.
  bool checkTrigger = false;
  /// The last accepted swap was one of a colour bomb or of two specials.
  bool exChangeSkill = false;

  /// At the start of a level: forgets a move that the last one was left in.
  void Reset();

  bool isCanTouch() const { return !isSwitch && !checkTrigger; }
  /// The input step, unless a move is running or a window shows.
  void OnUpdata();
  void CandySelecter();

  /// The exchange rule. Starts the swap, or the way there and back, and answers whether the swap is accepted.
  bool ChangeRuleChecker(Ref<Candy> candy1, Ref<Candy> candy2);
  /// What swapping the two would set off.
  static ExchangeType ExchangeOf(Ref<Candy> candy1, Ref<Candy> candy2);
  /// Whether the two carry these specials, in either order.
  static bool GetGroup(Ref<Candy> candy1, Ref<Candy> candy2, SkillType type1, SkillType type2);
  /// Matches or fires a pair that has changed places. An item that has left the board meanwhile is passed as empty.
  void CandyProcess(Ref<Candy> candy1, Ref<Candy> candy2, ExchangeType type);

  static void PlaySwopEff(Ref<Candy> candy1, Ref<Candy> candy2);
  /// Marks the items whose removal will spread the under-layer. With type 1, each that matches on a spreading piece;
  /// with any other, both when either stands on one.
  static void CheckAffectD(Ref<Candy> candy1, Ref<Candy> candy2, int type);

 private:
  void JudgePair();

  /// Where the finger first rested on the selected item, in reference pixels with y up.
  Vec2 startFingerPos_{0, 0};
};

}  // namespace mirvo

// The controller of the board. It starts the level, and its frame loop is the only caller of the swap input, the match
// pass and the gravity. While the board is idle it looks for possible moves, to give a hint or to reshuffle.
#pragma once

#include <limits>

#include "board/game_manage.h"

namespace mirvo {

class CandyGameManage final : public GameManage {
 public:
  /// The items of a possible move: [partner, item] for a colour bomb or two specials, and otherwise the item that gives
  /// way, the one that takes its place, and those that it then matches.
  using Move = std::vector<Ref<Candy>>;

  static inline Ref<CandyGameManage> InstanceManage;

  /// The board runs: its intro is over, and the level is placing no boosters.
  bool isInitGame = false;
  /// A reshuffle runs, and the frame loop waits for it.
  bool isGameStalemate = false;
  /// Seconds between the meeting of two specials and their blast.
  float boomTime2 = 0.12f;
  /// What the last `ChekRemoveCandy` found.
  std::vector<Move> canRemoveCandy;

  // What this level has removed, for the seasonal task and for the pet's tasks.
  int removeRedCandyNum = 0, removeYellowCandyNum = 0, removeBlueCandyNum = 0;
  int removeRedCandyNumPetTask = 0, removeYellowCandyNumPetTask = 0, removeBlueCandyNumPetTask = 0;
  int removeGreenCandyNumPetTask = 0;
  int removeSkillNum = 0;

  /// Raises the counters of a removed item's colour, if it has any.
  void CountRemovedCandy(int candyType);

  /// The intro is over: play begins.
  void InitEnd();
  /// One pass of the frame loop. The tutorial runs one of its own.
  void Update() override;

  /// Lists the possible moves. False for a stalemate: there is none, and there are enough candies to reshuffle.
  bool ChekRemoveCandy();
  /// Whether the item is in a line of three or a square of its colour that the match pass would take.
  static bool IsMatch3(Ref<Candy> candy);

  void InitGuidData() override;
  bool GridCanMove(int row, int col) override;
  void GuideCandyChange() override;
  void AddScore() override;
  int GetTarget7() override;
  std::string_view GetObjFunctionByKey(std::string_view key) override;
  bool GetSutong() override;
  void CandyChangeComplete(bool skillChange, Vec2 pos) override;
  void CandyChangeFailure() override;
  void ResetTipTime() override;
  void SaveTask() override;
  void ClearTask() override;
  std::string_view GetYuliuKey(int col) override;
  void RefreshMove() override;
  bool GetGameWinByChange() override;
  void RefreshTarget1() override;

  // These are in specials/.
  void RemoveC(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void RemoveCC(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void RemoveHV(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void Remove3HV(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void Remove3H(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void Remove3V(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void RemoveFT(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void RemoveTT(Ref<Candy> candy1, Ref<Candy> candy2) override;
  void RemoveFF(Ref<Candy> candy1, Ref<Candy> candy2) override;

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void Start() override;

  /// Answers whether a step was due.
  bool StepGravity();
  void WhileIdle();
  void EndMove();

  void CheckStalemate();
  void CheckTip();
  Routine GameStalemate();
  Routine GameStalemateEnd(float time);
  /// A board without a move that no reshuffle can mend: unless the player has a booster that may break it open, the
  /// level is lost, as when more moves are refused.
  void GiveUpDeadBoard();

  // Moments of game time: the last stalemate check, the last change or hint, and the last gravity step.
  double stalemateTime_ = 0;
  double tipTime_ = 0;
  double delayFallTime_ = std::numeric_limits<double>::lowest();
  /// Since when the board has had no move that a reshuffle could make.
  std::optional<double> deadSince_;
  /// Reshuffles since then that left the board only a match to play.
  int rescues_ = 0;
};

}  // namespace mirvo

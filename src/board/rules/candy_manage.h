// The keeper of the candy layer. It makes the items and chooses their keys, for the first fill and for every refill,
// and it finds and exchanges items for the swap input and the boosters.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class Candy;

class CandyManage : public Singleton<CandyManage> {
 public:
  /// How many cells of the level can hold an item.
  int iCandyNum = 0;

  // Making items.
  /// Places the level's fixed items, and fills its other cells so that none of those starts in a match.
  void InitCandy();
  /// Takes an item from the pool. Without `isSetCandy` it is only a copy to look at, and not on the grid.
  static Ref<Candy> CandyInstantiate(int row, int col, std::string_view key, bool setPostion, bool isSetCandy);
  /// Starts the animations of all items, once every layer is built.
  static void Refresh();

  // Choosing keys.
  /// A draw by the level's weights, without the keys in `candyKey`. For a cell, the column's preset candy or a clam
  /// that the goal needs comes first, and no key is drawn that would complete a match there.
  std::string GetRandomCandy(std::span<const std::string> candyKey = {}, int row = -1, int col = -1);
  /// The most common key among the candies that a magic ball could take.
  static std::string GetRandomCandy2();

  // The key that the items on those sides of a cell share; empty when they differ or one is missing.
  static std::string_view GetLeft(int row, int col);
  static std::string_view GetRight(int row, int col);
  static std::string_view GetUp(int row, int col);
  static std::string_view GetDown(int row, int col);
  static std::string_view GetLeftUP(int row, int col);
  static std::string_view GetRightUP(int row, int col);
  static std::string_view GetLeftDown(int row, int col);
  static std::string_view GetRightDown(int row, int col);
  static std::string_view GetLeftRight(int row, int col);
  static std::string_view GetUpDown(int row, int col);

  // Finding items. Each answers empty when there is none.
  /// The item at a point of the screen, as `Input::Pointer().screen` gives it.
  static Ref<Candy> CandyTouchChecker(Vec2 screenPosition);
  /// The neighbour that a drag points at, once it is long enough. The points are in reference pixels, with y up.
  static Ref<Candy> GetChangeObj(Ref<Candy> candy, Vec2 start, Vec2 now);
  static Ref<Candy> GetObjByOrientation(Ref<Candy> candy, OrientationType type);
  static Ref<Candy> GetObjByRowCol(int row, int col, OrientationType type);
  /// The idle neighbours of any kind: up, down, left, right.
  static std::vector<Ref<Candy>> GetCandyRound(Ref<Candy> candy);
  /// `l1` backwards, then `bonus` if there is one, then `l2`.
  static std::vector<Ref<Candy>> ListPlus(std::span<const Ref<Candy>> l1, std::span<const Ref<Candy>> l2,
                                          Ref<Candy> bonus);

  // Swapping.
  /// Whether the two are at most one cell apart.
  static bool DistanceChecker(Ref<Candy> obj1, Ref<Candy> obj2);
  /// Seconds that a swapped item takes for one cell.
  static float GetOneTime();
  /// Exchanges their cells, not their positions.
  static void SwapCandyPosition(Ref<Candy> candy1, Ref<Candy> candy2);
  /// Whether the item completes a line of three or a square where it stands.
  static bool CheckCanRemvoe(Ref<Candy> obj1);

  /// Deals the hits that the removal of the cell's item gives its neighbours.
  static void CheckRemoveGround(int row, int col, SkillType skillType);

 private:
  void RerollUntilUnmatched(Ref<Candy> candy);
  /// Empty unless the level's goal needs another fish.
  std::string_view NextFishKey();

  /// The last clam was empty, so the next holds a fish. Kept from one level to the next.
  bool noFishBox_ = false;
};

}  // namespace mirvo

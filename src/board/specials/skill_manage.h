// What a special does when its removal comes: which items it takes, after which delays, and how long the board waits
// for it. An effect removes nothing itself. It asks each item to go, and a special among them fires in its turn.
#pragma once

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class Candy;

class SkillManage : public Singleton<SkillManage> {
 public:
  /// Seconds that a line takes from one cell to the next.
  static constexpr float delayTime = 0.05f;
  /// Seconds from a blast to the removal of what it has taken.
  static constexpr float skillDelayTime_T = 0.2f;

  /// Fires an effect from the item's cell. `candyType` is the colour that a colour bomb clears.
  void UseSkill(Ref<Candy> candy, SkillType skilltype, int candyType);

  // Take a row or a column outward from a cell, as far as a cookie, in the name of the special `candy`. With
  // `removeMyself` the cell's own item goes too, at once. They answer how long the line keeps the board busy.
  static float RemoveH(int row, int col, Ref<Candy> candy, bool removeMyself, SkillType removeBySkill);
  static float RemoveV(int row, int col, Ref<Candy> candy, bool removeMyself, SkillType removeBySkill);

  /// Makes room for a striped and a wrapped candy to join: takes the plain candies around the first of them.
  static void Skill3HVMove(Ref<Candy> candy);

 private:
  // Lines.
  static void UseSkillH(Ref<Candy> candy);
  static void UseSkillV(Ref<Candy> candy);
  static void UseSkillHV(Ref<Candy> candy);
  static void UseSkill3H(Ref<Candy> candy);
  static void UseSkill3V(Ref<Candy> candy);
  static void UseSkill3HV(Ref<Candy> candy);
  static void UseSkill3HV2(int row, int col, int candyType, Ref<Candy> candy);

  // The honey jar's lines.
  static void UseSkillMFG(Ref<Candy> candy);
  static float RemoveMFGH(int row, int col);
  static float RemoveMFGV(int row, int col);

  // Squares.
  static void UseSkillT(Ref<Candy> candy);
  static void UseSkillF(Ref<Candy> candy);
  static void UseSkillFT(Ref<Candy> candy);
  static void UseSkillTT(Ref<Candy> candy);
  static void UseSkillFF(Ref<Candy> candy);
  static void UseSkillCF(Ref<Candy> candy);
  void UseSkillCC(Ref<Candy> candy);
  void PlayCCCameraShaker();

  // Beams.
  static void UseSkillC(Ref<Candy> candy, int candyType);
  static void UseSkillMQ(Ref<Candy> candy);

  /// The ring of two colour bombs whose shake comes next.
  int ccCameraShakerIndex = 0;
};

}  // namespace mirvo

// What all effects of specials have in common: taking items, the end of the special that fired, and later steps.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "board/pieces/candy.h"

namespace mirvo {

/// What the items that one effect takes carry into their removal.
struct Strike {
  /// Scores the removal and nudges the neighbours. Without one, an item keeps what it has.
  std::optional<SkillType> kind;
  /// The colour that a colour bomb among them clears.
  int byCandyType{};
  /// They spread the honey.
  bool isAffectD{};

  static Strike By(Ref<Candy> special, std::optional<SkillType> kind) {
    return {kind, special->candyType, special->isAffectD};
  }

  /// Effects pass over an empty cell, a busy item and one that specials don't harm.
  static bool CanTake(Ref<Candy> item) { return item && item->GetIsNone() && item->RemoveBySkill(); }

  /// Has the item removed after the delay, or within this call when that is 0. False when it is passed over.
  bool Take(Ref<Candy> item, float delay) const;
  void TakeAll(std::span<const Ref<Candy>> items, float delay) const;
};

/// The special has fired, and goes as a plain item after the delay.
void Spend(Ref<Candy> special, float delay, bool isAffectD = false);

/// Runs a step of an effect later, unless the level has been left by then. A step that acts on an item uses
/// `Candy::Later` instead.
void Later(float seconds, std::function<void()> step);

void ShakeCamera();
bool IsLevelWon();

}  // namespace mirvo

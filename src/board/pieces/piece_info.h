// What the piece table says about each key of the candy layer, parsed once a run, so that no scan of the board reads
// text.
#pragma once

#include <optional>
#include <string>

#include "config/board_tables.h"
#include "engine/assets/sprite.h"

namespace mirvo {

/// The table's `i_Function`: what a hit does to a piece at its last level.
enum class PieceFunction {
  Plain,
  LineStopper,
  /// Held under a cover, and freed with it.
  Captive,
  StrawberryBox,
  FishBox,
  Fish,
  Jar,
  Toaster,
  Pot,
  SecondPot,
};

struct PieceInfo {
  static const PieceInfo& Of(GameObjKey key);
  /// Throws for a text that is no key.
  static const PieceInfo& Of(std::string_view key);

  GameObjKey key = GameObjKey::A;
  int candyType = 0;
  PieceFunction function = PieceFunction::Plain;
  /// What a hit turns the piece into; none at its last level.
  std::optional<GameObjKey> next;

  Sprite picture;
  /// The picture that flies to the goal.
  Sprite goalPicture;
  /// The template of its skeleton; empty for a still picture.
  std::string animation;

  bool swaps = false;
  bool falls = false;
  bool hitBySpecial = false;
  /// Hit by a match beside it, and by a special's removal beside it.
  bool hitByNeighbour = false;
  bool hitBySpecialNeighbour = false;
};

}  // namespace mirvo

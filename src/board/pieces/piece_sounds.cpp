#include "board/pieces/piece_sounds.h"

#include <algorithm>
#include <array>

#include "board/pieces/piece_info.h"
#include "engine/core/logger.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

using enum AudioKey;

constexpr std::array<AudioKey, kCascadeNotes> kNotes{combo_sound1, combo_sound2,  combo_sound3,  combo_sound4,
                                                     combo_sound5, combo_sound6,  combo_sound7,  combo_sound8,
                                                     combo_sound9, combo_sound10, combo_sound11, combo_sound12};

struct PieceSound {
  GameObjKey piece;
  AudioKey sound;
};

/// By the level that takes the hit, and not by its colour type, so that the order in which the piece table numbers a
/// chain does not matter. A level with a next one sounds as it turns into that, the last one as it goes.
constexpr PieceSound kHitSounds[] = {
    {GameObjKey::S4, obj_bear},           {GameObjKey::S3, obj_bear},          {GameObjKey::S2, obj_bear},
    {GameObjKey::S1, obj_bear},           {GameObjKey::Z4, obj_cookie},        {GameObjKey::Z3, cookie_1},
    {GameObjKey::Z2, cookie_1},           {GameObjKey::Z1, cookie_1},          {GameObjKey::Y2, obstacle_heart_pie},
    {GameObjKey::Y1, obstacle_heart_pie}, {GameObjKey::H, obj_waffle_collect}, {GameObjKey::YU3, obj_fishbox_3},
    {GameObjKey::YU2, obj_fishbox_2},     {GameObjKey::YU1, obj_fishbox},      {GameObjKey::YU6, obj_fishbox_3},
    {GameObjKey::YU5, obj_fishbox_2},     {GameObjKey::YU4, obj_fishbox},      {GameObjKey::MFG2, obj_honeypot_2},
    {GameObjKey::MFG1, obj_honeypot}};

}  // namespace

void PlayCascadeNote(int step) { PlaySound(kNotes.at(static_cast<std::size_t>(step - 1))); }

void PlayHitSound(GameObjKey piece) {
  const PieceSound* found = std::ranges::find(kHitSounds, piece, &PieceSound::piece);
  if (found != std::end(kHitSounds)) PlaySound(found->sound);
}

void PlayRemovalSound(int candyType, GameObjKey piece) {
  // A colour bomb that a match made keeps the key of its candy.
  if (candyType == PieceInfo::Of(GameObjKey::G).candyType) return PlaySound(magic_self_blast);
  if (piece == GameObjKey::H) Logger::Info("obj_waffle_drop");
  PlayHitSound(piece);
}

}  // namespace mirvo

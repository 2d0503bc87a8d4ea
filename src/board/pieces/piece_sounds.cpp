#include "board/pieces/piece_sounds.h"

#include <array>
#include <span>

#include "board/pieces/piece_info.h"
#include "engine/core/logger.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

using enum AudioKey;

struct PieceSound {
  int candyType;
  AudioKey sound;
};

constexpr std::array<AudioKey, kCascadeNotes> kNotes{combo_sound1, combo_sound2,  combo_sound3,  combo_sound4,
                                                     combo_sound5, combo_sound6,  combo_sound7,  combo_sound8,
                                                     combo_sound9, combo_sound10, combo_sound11, combo_sound12};

constexpr PieceSound kNextLevelSounds[] = {{7, obj_bear},
                                           {8, obj_bear},
                                           {9, obj_bear},
                                           {22, cookie_1},
                                           {23, cookie_1},
                                           {24, obj_cookie},
                                           {32, obstacle_heart_pie},
                                           {43, obj_fishbox_2},
                                           {44, obj_fishbox_3},
                                           {46, obj_fishbox_2},
                                           {47, obj_fishbox_3},
                                           {49, obj_honeypot_2}};

constexpr PieceSound kRemovalSounds[] = {{6, magic_self_blast},    {10, obj_bear},           {21, cookie_1},
                                         {31, obstacle_heart_pie}, {41, obj_waffle_collect}, {43, obj_fishbox},
                                         {46, obj_fishbox},        {49, obj_honeypot}};

void PlayFrom(std::span<const PieceSound> sounds, int candyType) {
  for (const PieceSound& each : sounds) {
    if (each.candyType == candyType) PlaySound(each.sound);
  }
}

}  // namespace

void PlayCascadeNote(int step) { PlaySound(kNotes.at(static_cast<std::size_t>(step - 1))); }

void PlayNextLevelSound(int candyType) { PlayFrom(kNextLevelSounds, candyType); }

void PlayRemovalSound(int candyType) {
  if (candyType == PieceInfo::Of(GameObjKey::H).candyType) Logger::Info("obj_waffle_drop");
  PlayFrom(kRemovalSounds, candyType);
}

}  // namespace mirvo

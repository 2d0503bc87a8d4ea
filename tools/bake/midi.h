// The little that baking needs to know of a MIDI file.
#pragma once

#include <string_view>

namespace mirvo::bake {

/// The length of the music as it is written, closing rests included, to a thirty-second note.
double MusicalSeconds(std::string_view midi);

}  // namespace mirvo::bake

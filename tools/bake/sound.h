// Turns the tunes of ABC files into Ogg clips, by way of MIDI and a General MIDI sound font. docs/content.md describes
// the directives.
#pragma once

#include "bake/cache.h"
#include "bake/output.h"

namespace mirvo::bake {

void BakeSound(const fs::path& audioFolder, const Cache& cache, Output& output);

}  // namespace mirvo::bake

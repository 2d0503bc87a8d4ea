// Turns art sheets into atlas pages. Packing needs only the sprites' sizes, so all pages are planned first, and just
// the sprites of the pages that are missing get rasterised.
#pragma once

#include "bake/cache.h"
#include "bake/output.h"
#include "bake/sheet.h"

namespace mirvo::bake {

/// Each folder below `artFolder` is one atlas.
void BakeArt(const fs::path& artFolder, SheetLibrary& library, const Cache& cache, Output& output);

/// Draws the sheets' sprites, each over its path, on a mid-tone background.
void PreviewSheets(const std::vector<fs::path>& files, SheetLibrary& library, const fs::path& png);

}  // namespace mirvo::bake

/*
 * Groups the sprites of each sheet into rasters, packs all sprites of a folder onto pages, records
 * where each one lies, and draws the pages whose files don't exist yet. The keys build on each
 * other: a raster's comes from its SVG text, a page's from its rasters' keys and the tiles'
 * positions, so a changed drawing leads to another file name. Tiles point into the rasters and
 * rasters into the sheets, so both must stay in place until the pages are written.
 */
#include "bake/art.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <span>
#include <utility>

#include "bake/bitmap.h"

namespace mirvo::bake {
namespace {

constexpr int kPageSide = 2048;
// Pixels on each side of a sprite. They repeat its edge, so that filtering there doesn't mix in a
// neighbour on the page.
constexpr int kPadding = 2;
/// A picture of more pixels gets a page of its own, which is loaded only when that picture is shown.
constexpr int kLargestShared = 1024 * 1024;
/// Every filter costs the rasteriser a pass over its whole canvas, so a sheet is drawn in parts of about this side.
constexpr int kRasterSide = 384;

/// Some sprites of one sheet, as they are handed to the rasteriser.
struct Raster {
  const Sheet* sheet;
  std::span<const SpriteSource> sprites;
  std::vector<Box> boxes;
  std::string svg, key;
};

struct Tile {
  const Raster* raster;
  const SpriteSource* sprite;
  Box inRaster;
  /// With the padding.
  Box onPage;
};

struct Page {
  std::vector<Tile> tiles;
  int width = 0, height = 0;
  fs::path file;
};

// The boxes start with sizes only. Once arranged, they tell both where the drawing puts each
// sprite and where `WritePage` later cuts it out.
Raster PlanRaster(const Sheet& sheet, std::span<const SpriteSource> sprites, SheetLibrary& library) {
  Raster raster{.sheet = &sheet, .sprites = sprites};
  for (const SpriteSource& sprite : sprites) raster.boxes.push_back({0, 0, sprite.width, sprite.height});
  const Box all = ArrangeInRows(raster.boxes, kRasterSide);
  Drawing drawing(library, all.width, all.height);
  for (std::size_t index = 0; index < sprites.size(); ++index) drawing.Add(sheet, sprites[index], raster.boxes[index]);
  raster.svg = drawing.Text();
  raster.key = KeyOf(raster.svg);
  return raster;
}

// Cuts the sheet into runs of sprites whose areas add up to at most 384 * 384 = 147456. Of sprites
// of 200 by 200, three make 120000 and a fourth would make 160000, so each run gets three.
void PlanRasters(const Sheet& sheet, SheetLibrary& library, std::vector<Raster>& rasters) {
  for (std::span left = sheet.sprites; !left.empty(); left = left.subspan(rasters.back().sprites.size())) {
    int area = 0;
    std::size_t count = 0;
    for (; count < left.size(); ++count) {
      area += left[count].width * left[count].height;
      // The first sprite is taken whatever its size; otherwise a large one would give an empty
      // run, and the outer loop would never end.
      if (count > 0 && area > kRasterSide * kRasterSide) break;
    }
    rasters.push_back(PlanRaster(sheet, left.first(count), library));
  }
}

fs::path RasterFile(const Raster& raster, const Cache& cache) {
  try {
    return cache.Get(raster.key + ".png", [&](const fs::path& png) { Rasterise(raster.svg, png); });
  } catch (const std::runtime_error& error) {
    // The raster is drawn as a whole, so its first sprite stands for the place of the failure.
    raster.sheet->PlaceOf(raster.sprites.front().node).Fail(error.what());
  }
}

// Trims the page to the furthest right and bottom edges of its tiles, padding included.
Page PageAround(std::vector<Tile> tiles) {
  Page page{.tiles = std::move(tiles)};
  for (const Tile& tile : page.tiles) {
    page.width = std::max(page.width, tile.onPage.x + tile.onPage.width);
    page.height = std::max(page.height, tile.onPage.y + tile.onPage.height);
  }
  return page;
}

/// A page at most `width` wide with as many of the tiles as fit, and the tiles that don't.
std::pair<Page, std::vector<Tile>> FillPage(const std::vector<Tile>& tiles, int width) {
  std::vector<stbrp_rect> rects(tiles.size());
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    rects[index].w = tiles[index].onPage.width;
    rects[index].h = tiles[index].onPage.height;
  }
  // With as many nodes as the page has pixels across, the packer needn't round the tiles' widths
  // up.
  std::vector<stbrp_node> nodes(width);
  stbrp_context packer;
  stbrp_init_target(&packer, width, kPageSide, nodes.data(), width);
  stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));

  std::vector<Tile> packed, left;
  // The packer gives the rectangles back in the order they came, so an index still means the same
  // tile. Positions of tiles left over mean nothing, and the next packing overwrites them.
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    Tile& tile = (rects[index].was_packed ? packed : left).emplace_back(tiles[index]);
    tile.onPage.x = rects[index].x;
    tile.onPage.y = rects[index].y;
  }
  return {PageAround(std::move(packed)), std::move(left)};
}

/// Takes one page's worth of the tiles. The last page of an atlas gets the width that wastes least.
Page TakePage(std::vector<Tile>& tiles) {
  constexpr int kWidthStep = 128;
  auto [best, left] = FillPage(tiles, kPageSide);
  // Narrower widths, from 1920 down to 128, are tried only if all tiles fit at full width, that
  // is, on the last page. A trimmed page of 1024 by 590 (604160 pixels) beats one of 2048 by 300
  // (614400).
  for (int width = kPageSide - kWidthStep; left.empty() && width > 0; width -= kWidthStep) {
    auto [page, overflow] = FillPage(tiles, width);
    if (overflow.empty() && page.width * page.height < best.width * best.height) best = std::move(page);
  }
  tiles = std::move(left);
  return best;
}

std::vector<Page> PackAtlas(const std::vector<Raster>& rasters) {
  std::vector<Page> pages;
  std::vector<Tile> shared;
  for (const Raster& raster : rasters) {
    for (std::size_t index = 0; index < raster.boxes.size(); ++index) {
      const Box box = raster.boxes[index];
      const Box padded{0, 0, box.width + 2 * kPadding, box.height + 2 * kPadding};
      const Tile tile{&raster, &raster.sprites[index], box, padded};
      // A picture of 1200 by 1000 goes alone, as does one 2045 wide, which is 2049 with its
      // padding. Any other fits on an empty page, so each `TakePage` below takes at least one tile
      // and the loop ends.
      if (std::max(padded.width, padded.height) > kPageSide || box.width * box.height > kLargestShared) {
        pages.push_back(PageAround({tile}));
      } else {
        shared.push_back(tile);
      }
    }
  }
  while (!shared.empty()) pages.push_back(TakePage(shared));
  return pages;
}

// Paths, pivots and borders are not in the key: they go into the record, not into the pixels.
std::string PageKey(const Page& page) {
  std::string recipe;
  for (const auto& [raster, sprite, from, to] : page.tiles) {
    recipe += fmt::format("{} {} {} {} {};", raster->key, from.x, from.y, to.x, to.y);
  }
  return KeyOf(recipe);
}

void RecordPage(const Page& page, Output& output) {
  output.Record(fmt::format("page\t{}\t{}\t{}", page.file.filename().string(), page.width, page.height));
  for (const auto& [raster, sprite, from, to] : page.tiles) {
    const Place place = raster->sheet->PlaceOf(sprite->node);
    for (const std::string& path : sprite->paths) {
      output.Claim(path, place);
      // The recorded place and size leave out the padding: a tile at x 104 has its sprite at 106.
      // Each path gets its own line, and all paths of a sprite share the same pixels.
      output.Record(fmt::format("sprite\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", path, to.x + kPadding, to.y + kPadding,
                                from.width, from.height, sprite->viewBox[2], sprite->viewBox[3],
                                fmt::join(sprite->pivot, "\t"), fmt::join(sprite->border, "\t")));
    }
  }
}

void WritePage(const Page& page, const Cache& cache) {
  Bitmap pixels(page.width, page.height);
  Bitmap source(0, 0);
  const Raster* loaded = nullptr;
  for (const auto& [raster, sprite, from, to] : page.tiles) {
    // The tiles kept the order of their rasters through the packing, so each raster is decoded
    // once for a page.
    if (std::exchange(loaded, raster) != raster) source = Bitmap::Load(RasterFile(*raster, cache));
    // Must come before the paste, which copies edge pixels into the padding.
    source.Bleed(from);
    pixels.Paste(source, from, to.x + kPadding, to.y + kPadding, kPadding);
  }
  WriteFile(page.file, pixels.Bytes());
}

void WritePages(const std::vector<Page>& pages, const Cache& cache) {
  std::set<const Raster*> rasters;
  std::vector<std::function<void()>> rasterising, writing;
  for (const Page& page : pages) {
    for (const Tile& tile : page.tiles) {
      // A raster can have tiles on several pages, but gets one job.
      if (rasters.insert(tile.raster).second) rasterising.emplace_back([&] { RasterFile(*tile.raster, cache); });
    }
    writing.emplace_back([&] { WritePage(page, cache); });
  }
  // All rasters come first, so that the writing jobs find them in the cache and don't draw the
  // same one at the same time.
  RunInParallel(rasterising);
  RunInParallel(writing);
}

}  // namespace

void BakeArt(const fs::path& artFolder, SheetLibrary& library, const Cache& cache, Output& output) {
  // Filled completely before any packing, since a vector that grew later would move the rasters
  // that tiles point to.
  std::map<fs::path, std::vector<Raster>> atlases;
  for (const fs::path& file : FindFiles(artFolder, ".svg")) {
    PlanRasters(library.Load(file), library, atlases[file.parent_path()]);
  }

  std::vector<Page> missing;
  for (const auto& [folder, rasters] : atlases) {
    for (Page& page : PackAtlas(rasters)) {
      page.file = output.Keep(fmt::format("{}-{}.rgba", folder.filename().string(), PageKey(page)));
      RecordPage(page, output);
      // The name holds the key of the contents, so an existing file needs no drawing. The page is
      // moved away only after it has been recorded.
      if (!fs::exists(page.file)) missing.push_back(std::move(page));
    }
  }
  WritePages(missing, cache);
}

}  // namespace mirvo::bake

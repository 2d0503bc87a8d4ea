/*
 * Draws the sprites of some sheets into one labelled picture. PreviewSheets measures a cell for
 * each sprite, arranges the cells, and then has Show add the labels and image links to the
 * overview. Show also answers a job that rasterises the sprite by itself. The jobs have to finish
 * before the overview is rasterised, because it loads their pictures from the scratch folder.
 */
#include <fmt/core.h>

#include <algorithm>

#include "bake/art.h"
#include "bake/drawing.h"

namespace mirvo::bake {
namespace {

constexpr int kRowWidth = 1600;
constexpr int kMargin = 8;
constexpr int kLabelHeight = 20;
constexpr int kLetterWidth = 7;
/// Larger sprites are shown smaller.
constexpr float kLargestSide = 760;

// Points into the library's sheets, so the library must outlive it.
struct Exhibit {
  const Sheet* sheet;
  const SpriteSource* sprite;
  int width, height;
};

// A sprite of 1520x380 is halved to 760x190. One of 8000x5 would come out less than a pixel high,
// so sides are kept at 1 or more.
Exhibit ExhibitOf(const Sheet& sheet, const SpriteSource& sprite) {
  const float zoom = std::min(1.0f, kLargestSide / std::max(sprite.width, sprite.height));
  const auto zoomed = [zoom](int side) { return std::max(1, static_cast<int>(side * zoom)); };
  return {&sheet, &sprite, zoomed(sprite.width), zoomed(sprite.height)};
}

/// Adds the exhibit's label, and a place for the picture that the answered job draws into `picture`.
std::function<void()> Show(const Exhibit& exhibit, Box cell, const fs::path& picture, Drawing& overview,
                           SheetLibrary& library) {
  const std::string place =
      fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", cell.x + (cell.width - exhibit.width) / 2,
                  cell.y + kMargin, exhibit.width, exhibit.height);
  const std::string markup =
      fmt::format(R"(<rect {0} fill="#75809a"/><image {0} href="{1}"/>)"
                  R"(<text x="{2}" y="{3}" font-size="14" text-anchor="middle" fill="#fff"/>)",
                  place, picture.filename().string(), cell.x + cell.width / 2, cell.y + cell.height - kMargin / 2);
  overview.Root().append_buffer(markup.data(), markup.size());
  // Set through the node, so that characters such as & in a path are escaped.
  overview.Root().last_child().text() = exhibit.sprite->paths.front().c_str();

  Drawing drawing(library, exhibit.width, exhibit.height);
  drawing.Add(*exhibit.sheet, *exhibit.sprite, {0, 0, exhibit.width, exhibit.height});
  // The job holds only finished text and a path. All use of the shared library and overview is
  // over by then, so jobs can run side by side.
  return [svg = drawing.Text(), picture] { Rasterise(svg, picture); };
}

}  // namespace

void PreviewSheets(const std::vector<fs::path>& files, SheetLibrary& library, const fs::path& png) {
  std::vector<Exhibit> exhibits;
  std::vector<Box> cells;
  for (const fs::path& file : files) {
    const Sheet& sheet = library.Load(file);
    for (const SpriteSource& sprite : sheet.sprites) {
      const Exhibit& exhibit = exhibits.emplace_back(ExhibitOf(sheet, sprite));
      const int labelWidth = static_cast<int>(sprite.paths.front().size()) * kLetterWidth;
      // A 100x50 sprite with a path of 20 letters needs 140 pixels for its label, so its cell is
      // 156x78.
      cells.push_back(
          {0, 0, std::max(exhibit.width, labelWidth) + 2 * kMargin, exhibit.height + kMargin + kLabelHeight});
    }
  }
  if (cells.empty()) throw std::runtime_error("These sheets have no sprites");

  const Box all = ArrangeInRows(cells, kRowWidth);
  Drawing drawing(library, all.width, all.height);
  constexpr std::string_view kBackground = R"(<rect width="100%" height="100%" fill="#69748c"/>)";
  drawing.Root().append_buffer(kBackground.data(), kBackground.size());
  const ScratchFolder scratch;
  std::vector<std::function<void()>> jobs;
  for (std::size_t index = 0; index < cells.size(); ++index) {
    jobs.push_back(Show(exhibits[index], cells[index], scratch / fmt::format("{}.png", index), drawing, library));
  }
  RunInParallel(jobs);
  Rasterise(drawing.Text(), scratch / "all.png");
  // Only the picture leaves the scratch folder; the SVG that Rasterise writes beside it stays
  // behind.
  WriteFile(png, ReadFile(scratch / "all.png"));
}

}  // namespace mirvo::bake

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

struct Exhibit {
  const Sheet* sheet;
  const SpriteSource* sprite;
  int width, height;
};

Exhibit ExhibitOf(const Sheet& sheet, const SpriteSource& sprite) {
  const float zoom = std::min(1.0f, kLargestSide / std::max(sprite.width, sprite.height));
  const auto zoomed = [zoom](int side) { return std::max(1, static_cast<int>(side * zoom)); };
  return {&sheet, &sprite, zoomed(sprite.width), zoomed(sprite.height)};
}

void Show(const Exhibit& exhibit, Box cell, Drawing& drawing) {
  const Box box{cell.x + (cell.width - exhibit.width) / 2, cell.y + kMargin, exhibit.width, exhibit.height};
  const std::string frame = fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="#75809a"/>)"
                                        R"(<text x="{}" y="{}" font-size="14" text-anchor="middle" fill="#fff"/>)",
                                        box.x, box.y, box.width, box.height, cell.x + cell.width / 2,
                                        cell.y + cell.height - kMargin / 2);
  drawing.Root().append_buffer(frame.data(), frame.size());
  drawing.Root().last_child().text() = exhibit.sprite->paths.front().c_str();
  drawing.Add(*exhibit.sheet, *exhibit.sprite, box);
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
      cells.push_back({0, 0, std::max(exhibit.width, labelWidth) + 2 * kMargin, exhibit.height + kMargin + kLabelHeight});
    }
  }
  if (cells.empty()) throw std::runtime_error("These sheets have no sprites");

  const Box all = ArrangeInRows(cells, kRowWidth);
  Drawing drawing(library, all.width, all.height);
  constexpr std::string_view kBackground = R"(<rect width="100%" height="100%" fill="#69748c"/>)";
  drawing.Root().append_buffer(kBackground.data(), kBackground.size());
  for (std::size_t index = 0; index < cells.size(); ++index) Show(exhibits[index], cells[index], drawing);
  Rasterise(drawing.Text(), png);
}

}  // namespace mirvo::bake

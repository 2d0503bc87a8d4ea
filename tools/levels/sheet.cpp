// The sheet of sample boards. Each level is entered in the real game, played by no one until its board takes a swap,
// and drawn by the game's own renderer; the board is cut out of that frame, shrunk, captioned with the game's own font
// and pasted on a white sheet. The sheet is then drawn by the same renderer, which is what writes PNG files.
#include "levels/sheet.h"

#include <fmt/format.h>

#include <deque>
#include <filesystem>

#include "board/data_manage.h"
#include "driver/board_play.h"
#include "driver/driver.h"
#include "driver/scratch_folder.h"
#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "host/installation.h"
#include "host/launch.h"
#include "host/mapped_file.h"
#include "host/renderer.h"
#include "levels/progress.h"
#include "levels/tuner.h"

namespace mirvo {
namespace {

constexpr std::uint64_t kSeed = 1;
/// After the board first takes a swap, for what still moves in to come to rest.
constexpr double kSettleSeconds = 1;
/// Beyond the middles of the outer cells: past their edges and the board's frame, short of the level's bars.
constexpr float kMarginPixels = 60;

constexpr int kColumns = 4;
constexpr int kTileWidth = 320;
constexpr int kGap = 24;
constexpr int kCaptionHeight = 44;
constexpr int kCaptionEm = 28;
constexpr Font kCaptionFont = Font::Bold;
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kInk = Color::FromRgb(0x333333);
/// Rows of the sheet to a texture, far below what any graphics card takes, however many levels there are.
constexpr int kRowsToTexture = 1024;

constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;

/// Where a pixel is in an array of rows of `width` pixels, top row first.
std::size_t PixelIndex(int x, int y, int width) { return static_cast<std::size_t>(y) * width + x; }

/// RGBA with straight alpha, top row first, as a `Texture` holds it.
struct Picture {
  glm::ivec2 size{0, 0};
  std::vector<std::uint8_t> pixels;

  Picture() = default;
  Picture(glm::ivec2 size, Color fill) : size(size), pixels(PixelIndex(0, size.y, size.x) * kChannels) {
    for (std::size_t at = 0; at < pixels.size(); at += kChannels) {
      pixels[at] = ToByte(fill.r), pixels[at + 1] = ToByte(fill.g), pixels[at + 2] = ToByte(fill.b);
      pixels[at + 3] = ToByte(fill.a);
    }
  }

  std::uint8_t* At(int x, int y) { return &pixels[PixelIndex(x, y, size.x) * kChannels]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[PixelIndex(x, y, size.x) * kChannels]; }

  static std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }
};

std::string Name(const SheetLevel& level) {
  return fmt::format("{} {}", level.difficult ? "Difficult" : "Level", level.number);
}

/// The rows of the screen from a little above the board's top row of cells to a little below its bottom one.
glm::ivec2 BoardRows(int screenHeight) {
  const float top = CellOnScreen({DataManage::GribHeight() - 1, DataManage::GribWidth() - 1}).y;
  const float bottom = CellOnScreen({0, 0}).y;
  return {std::max(0, static_cast<int>(std::floor(top - kMarginPixels))),
          std::min(screenHeight, static_cast<int>(std::ceil(bottom + kMarginPixels)))};
}

/// The level's board at the start, as the game draws it, at the screen's full width.
Picture DrawBoard(const SheetLevel& level, const ScratchFolder& scratch, Progress& progress) {
  Driver driver(GameLaunch(kSeed));
  driver.drawsFrames = true;
  EnterLevel(driver, level.number, level.difficult);
  if (!driver.RunUntil(IsBoardReady)) throw std::runtime_error(Name(level) + ": the board never takes a swap");
  driver.RunSeconds(kSettleSeconds);

  // The renderer only saves files, and the engine's decoder keeps what it decodes for the run, so both happen here.
  const std::string file = scratch.Path() + "/frame.png";
  driver.Screenshot(file);
  const Sprite frame = Sprite::Decode(MappedFile(file).Bytes());
  if (!frame) throw std::runtime_error(Name(level) + ": the frame can't be read back");
  const Texture& whole = *frame->texture;

  const glm::ivec2 rows = BoardRows(whole.size.y);
  Picture board;
  board.size = {whole.size.x, rows[1] - rows[0]};
  const std::size_t rowBytes = PixelIndex(whole.size.x, 0, 0) * kChannels;
  const auto first = whole.pixels.begin() + static_cast<std::ptrdiff_t>(rows[0] * rowBytes);
  board.pixels.assign(first, first + static_cast<std::ptrdiff_t>(board.size.y * rowBytes));

  for (const std::string& error : driver.Errors()) progress.Say(Name(level) + ": " + error);
  return board;
}

/// What a pixel of a side shrunk from `from` to `to` pixels takes from each source pixel it covers.
struct Share {
  int source;
  float weight;
};

/// An average over the area each pixel covers, which keeps thin lines of the art from flickering in and out.
std::vector<std::vector<Share>> AreaShares(int from, int to) {
  const double scale = static_cast<double>(from) / to;
  std::vector<std::vector<Share>> shares(to);
  for (int pixel = 0; pixel < to; ++pixel) {
    const double begin = pixel * scale, end = std::min<double>(from, (pixel + 1) * scale);
    for (int source = static_cast<int>(begin); source < end; ++source) {
      const double covered = std::min<double>(end, source + 1) - std::max<double>(begin, source);
      if (covered > 0) shares[pixel].push_back({source, static_cast<float>(covered / (end - begin))});
    }
  }
  return shares;
}

/// Shrunk to the width, keeping its proportions. The pictures are opaque, so alpha needs no weighting.
Picture Shrunk(const Picture& from, int width) {
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(from.size.y) * width / from.size.x)));
  const auto across = AreaShares(from.size.x, width), down = AreaShares(from.size.y, height);

  // First along the rows, into floats, then down the columns.
  std::vector<float> narrow(PixelIndex(0, from.size.y, width) * kChannels, 0);
  for (int y = 0; y < from.size.y; ++y) {
    for (int x = 0; x < width; ++x) {
      float* const to = &narrow[PixelIndex(x, y, width) * kChannels];
      for (const Share share : across[x]) {
        const std::uint8_t* const source = from.At(share.source, y);
        for (int channel = 0; channel < kChannels; ++channel) to[channel] += share.weight * source[channel];
      }
    }
  }
  Picture shrunk({width, height}, kPaper);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum[kChannels] = {};
      for (const Share share : down[y]) {
        const float* const source = &narrow[PixelIndex(x, share.source, width) * kChannels];
        for (int channel = 0; channel < kChannels; ++channel) sum[channel] += share.weight * source[channel];
      }
      std::uint8_t* const to = shrunk.At(x, y);
      for (int channel = 0; channel < kChannels; ++channel) {
        to[channel] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[channel]), 0L, 255L));
      }
    }
  }
  return shrunk;
}

void Paste(Picture& onto, const Picture& picture, glm::ivec2 at) {
  const std::size_t rowBytes = PixelIndex(picture.size.x, 0, 0) * kChannels;
  for (int y = 0; y < picture.size.y; ++y) std::copy_n(picture.At(0, y), rowBytes, onto.At(at.x, at.y + y));
}

/// One line of text, centred on `middle` and standing on the baseline there, blended over what is drawn.
void Write(Picture& onto, Fonts& fonts, std::string_view text, glm::ivec2 middle) {
  const float em = kCaptionEm;
  std::vector<const Glyph*> glyphs;
  for (const char letter : text) glyphs.push_back(&fonts.Find(kCaptionFont, static_cast<char32_t>(letter)));
  const auto kerning = [&](std::size_t index) {
    return index == 0 ? 0 : Fonts::Kerning(*glyphs[index - 1], *glyphs[index]) * em;
  };
  float width = 0;
  for (std::size_t index = 0; index < glyphs.size(); ++index) width += kerning(index) + glyphs[index]->advance * em;

  const std::uint8_t ink[] = {Picture::ToByte(kInk.r), Picture::ToByte(kInk.g), Picture::ToByte(kInk.b)};
  float pen = static_cast<float>(middle.x) - width / 2;
  for (std::size_t index = 0; index < glyphs.size(); ++index) {
    const Glyph& glyph = *glyphs[index];
    pen += kerning(index);
    if (!glyph.face) continue;
    const GlyphBitmap bitmap = fonts.Rasterize(glyph, kCaptionEm, 0);
    // The bitmap's rows go down from its top, which stands `bottomLeft.y + size.y` above the baseline.
    const glm::ivec2 topLeft{static_cast<int>(std::lround(pen)) + bitmap.bottomLeft.x,
                             middle.y - bitmap.bottomLeft.y - bitmap.size.y};
    for (int y = 0; y < bitmap.size.y; ++y) {
      for (int x = 0; x < bitmap.size.x; ++x) {
        const glm::ivec2 at = topLeft + glm::ivec2{x, y};
        if (at.x < 0 || at.y < 0 || at.x >= onto.size.x || at.y >= onto.size.y) continue;
        const int coverage = bitmap.coverage[PixelIndex(x, y, bitmap.size.x)];
        std::uint8_t* const pixel = onto.At(at.x, at.y);
        for (int channel = 0; channel < 3; ++channel) {
          pixel[channel] =
              static_cast<std::uint8_t>((pixel[channel] * (255 - coverage) + ink[channel] * coverage) / 255);
        }
      }
    }
    pen += glyph.advance * em;
  }
}

/// The renderer writes what it draws, so the sheet goes to it as textured squares laid edge to edge.
void SavePng(const Picture& sheet, const std::string& png) {
  std::deque<Texture> textures;
  DrawList list;
  list.background = kPaper;
  const std::size_t rowBytes = PixelIndex(sheet.size.x, 0, 0) * kChannels;
  for (int top = 0; top < sheet.size.y; top += kRowsToTexture) {
    const int rows = std::min(kRowsToTexture, sheet.size.y - top);
    Texture& texture = textures.emplace_back();
    texture.size = {sheet.size.x, rows};
    texture.pixels.assign(sheet.At(0, top), sheet.At(0, top) + rows * rowBytes);
    texture.dirtyRows = {0, rows};

    const int first = static_cast<int>(list.vertices.size());
    const float left = 0, right = static_cast<float>(sheet.size.x);
    const auto upper = static_cast<float>(top), lower = static_cast<float>(top + rows);
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
      const Vec2 position{std::lerp(left, right, corner.x), std::lerp(upper, lower, corner.y)};
      list.vertices.push_back({position, kOpaque, kOpaque, kOpaque, kOpaque, corner});
    }
    const int firstIndex = static_cast<int>(list.indices.size());
    for (const int corner : {0, 1, 2, 0, 2, 3}) list.indices.push_back(first + corner);
    list.batches.push_back({&texture, Blend::Normal, firstIndex, static_cast<int>(list.indices.size()) - firstIndex});
  }
  SaveScreenshot(list, sheet.size, png);
}

}  // namespace

void DrawSheet(std::span<const SheetLevel> levels, const std::string& png) {
  if (levels.empty()) throw std::runtime_error("Name at least one level to draw");
  if (std::filesystem::path(png).extension() != ".png") throw std::runtime_error("The sheet is written as a .png file");
  // Before any game starts, which takes a while for each level.
  for (const SheetLevel& level : levels) {
    const LevelPlan plan{.number = level.number, .difficult = level.difficult};
    if (!std::filesystem::is_regular_file(Installation::Path("resources/" + plan.ResourceName() + ".json"))) {
      throw std::runtime_error(fmt::format("{} has no file yet", Name(level)));
    }
  }

  const ScratchFolder scratch;
  std::vector<Picture> tiles;
  Progress progress(levels.size(), "boards drawn");
  for (const SheetLevel& level : levels) {
    tiles.push_back(Shrunk(DrawBoard(level, scratch, progress), kTileWidth));
    progress.Step();
  }

  // Boards of a row share the row's height, the tallest one's, and their captions stand in a line above them.
  const std::size_t rowCount = (tiles.size() + kColumns - 1) / kColumns;
  std::vector<int> tallest(rowCount, 0);
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    tallest[index / kColumns] = std::max(tallest[index / kColumns], tiles[index].size.y);
  }
  std::vector<int> rowTops{kGap};
  for (const int height : tallest) rowTops.push_back(rowTops.back() + kCaptionHeight + height + kGap);
  const int columnsUsed = static_cast<int>(std::min<std::size_t>(kColumns, tiles.size()));
  Picture sheet({kGap + columnsUsed * (kTileWidth + kGap), rowTops.back()}, kPaper);

  Fonts fonts;
  // The baseline sits where the capitals stand in the middle of the caption's strip.
  const int baseline = static_cast<int>(std::lround((kCaptionHeight + TextLayout::kCapHeight * kCaptionEm) / 2));
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    const int row = static_cast<int>(index / kColumns), column = static_cast<int>(index % kColumns);
    const glm::ivec2 corner{kGap + column * (kTileWidth + kGap), rowTops[row]};
    Write(sheet, fonts, Name(levels[index]), corner + glm::ivec2{kTileWidth / 2, baseline});
    Paste(sheet, tiles[index], corner + glm::ivec2{0, kCaptionHeight});
  }
  SavePng(sheet, png);
}

}  // namespace mirvo

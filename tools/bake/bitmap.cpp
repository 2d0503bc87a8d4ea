/*
 * Holds RGBA pixels in memory for building atlas pages: decodes a PNG, spreads colour into clear
 * pixels, and copies parts with their edges repeated around them. Callers must pass parts that lie
 * within the bitmap, as nothing here checks it.
 */
#include "bake/bitmap.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace mirvo::bake {
namespace {

constexpr int kAlpha = 3;

}  // namespace

Bitmap Bitmap::Load(const fs::path& png) {
  int width = 0, height = 0;
  // Asks for four channels whatever the file has, so that the copy below finds as many bytes as
  // the bitmap holds.
  const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(
      stbi_load(png.c_str(), &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free);
  if (!bytes) throw std::runtime_error("Can't decode " + png.string());
  Bitmap bitmap(width, height);
  std::memcpy(bitmap.pixels_.data(), bytes.get(), bitmap.Bytes().size());
  return bitmap;
}

void Bitmap::Paste(const Bitmap& source, Box part, int x, int y, int padding) {
  for (int row = -padding; row < part.height + padding; ++row) {
    // With padding 2 and height 10, rows -2 and -1 repeat row 0, and rows 10 and 11 repeat row 9.
    // The part must not be empty.
    const Pixel* const from = &source.At(part.x, part.y + std::clamp(row, 0, part.height - 1));
    Pixel* to = std::fill_n(&At(x - padding, y + row), padding, from[0]);
    to = std::copy_n(from, part.width, to);
    std::fill_n(to, padding, from[part.width - 1]);
  }
}

void Bitmap::Bleed(Box part) {
  for (int y = part.y; y < part.y + part.height; ++y) {
    for (int x = part.x; x < part.x + part.width; ++x) {
      // Filled pixels keep alpha 0 and so weigh nothing for those after them: the colour spreads
      // by one pixel, whatever the order.
      if (At(x, y)[kAlpha] == 0) BleedInto(x, y, part);
    }
  }
}

void Bitmap::BleedInto(int x, int y, Box part) {
  std::array<int, 4> sum{};
  // Stays within the part, so that no colour comes from a sprite beside it.
  for (int row = std::max(y - 1, part.y); row < std::min(y + 2, part.y + part.height); ++row) {
    for (int column = std::max(x - 1, part.x); column < std::min(x + 2, part.x + part.width); ++column) {
      const Pixel& neighbour = At(column, row);
      for (int channel = 0; channel < kAlpha; ++channel) sum[channel] += neighbour[channel] * neighbour[kAlpha];
      sum[kAlpha] += neighbour[kAlpha];
    }
  }
  if (sum[kAlpha] == 0) return;
  // The mean weighted by alpha: reds of 200 at alpha 255 and 100 at alpha 85 give 59500 / 340 =
  // 175.
  for (int channel = 0; channel < kAlpha; ++channel) At(x, y)[channel] = sum[channel] / sum[kAlpha];
}

std::string_view Bitmap::Bytes() const {
  return {reinterpret_cast<const char*>(pixels_.data()), pixels_.size() * sizeof(Pixel)};
}

}  // namespace mirvo::bake

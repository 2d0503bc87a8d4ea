// Pixels in memory, and the treatment that lets a sprite be filtered without fringes.
#pragma once

#include <cstdint>

#include "bake/drawing.h"

namespace mirvo::bake {

/// RGBA with straight alpha, top row first.
class Bitmap {
 public:
  using Pixel = std::array<std::uint8_t, 4>;

  Bitmap(int width, int height) : width_(width), pixels_(static_cast<std::size_t>(width) * height) {}
  static Bitmap Load(const fs::path& png);

  /// Copies `part` of `source` to `x`, `y`, and repeats its edges for `padding` pixels all round.
  void Paste(const Bitmap& source, Box part, int x, int y, int padding);
  /// Gives each clear pixel in `part` the colour of its visible neighbours there, since filtering mixes it in.
  void Bleed(Box part);

  std::string_view Bytes() const;

 private:
  Pixel& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void BleedInto(int x, int y, Box part);

  int width_;
  std::vector<Pixel> pixels_;
};

}  // namespace mirvo::bake

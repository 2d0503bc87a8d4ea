// The typefaces, through FreeType: which glyph shows a character, how it is spaced, and its picture at a given size.
// Measures are in ems. A face is opened when a text first needs it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/text_style.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace mirvo {

/// Lasts for the run.
struct Glyph {
  /// Null for a character that shows nothing and takes no room.
  FT_FaceRec_* face = nullptr;
  unsigned index = 0;
  float advance = 0;
  /// Around the pen on the baseline; empty for a space.
  Rect ink;
};

struct GlyphBitmap {
  glm::ivec2 size{0, 0};
  /// From the pen, with y up.
  glm::ivec2 bottomLeft{0, 0};
  /// Top row first.
  std::vector<std::uint8_t> coverage;
};

class Fonts {
 public:
  Fonts();

  /// From the fallback face when the font lacks the character. Throws when a font file can't be read.
  const Glyph& Find(Font font, char32_t code);
  static float Kerning(const Glyph& left, const Glyph& right);
  /// The glyph at `emPixels` to the em, grown on all sides by `outlinePixels`, with round corners.
  GlyphBitmap Rasterize(const Glyph& glyph, int emPixels, float outlinePixels);

 private:
  static constexpr std::size_t kFallback = 2;

  FT_FaceRec_* Face(std::size_t slot);
  Glyph Load(Font font, char32_t code);

  /// Owns the faces too.
  std::shared_ptr<FT_LibraryRec_> library_;
  /// One for each `Font`, then the fallback.
  std::array<FT_FaceRec_*, kFallback + 1> faces_{};
  std::array<std::unordered_map<char32_t, Glyph>, kFallback> glyphs_;
};

}  // namespace mirvo

/*
 * Turns characters into glyph measures in ems, and glyphs into coverage bitmaps. Find fills a
 * cache for each font through Load, which picks the face and falls back when a character is
 * lacking. Rasterize later loads the outline again by the glyph's face and index, scales it to
 * 64ths of a pixel, and fills it as it is or grown by a stroker. A face has room for one loaded
 * glyph, so each load replaces the outline before it.
 */
#include "engine/text/fonts.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <utf8proc.h>

#include <stdexcept>

namespace mirvo {
namespace {

/// The build finds the files.
constexpr const char* kFontFiles[] = {MIRVO_FONT_EXTRA_BOLD, MIRVO_FONT_BOLD, MIRVO_FONT_FALLBACK};

/// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;

/// The fallback face has one light weight; this much more, in ems on each side, lets it stand beside the bold ones.
constexpr float kFallbackThickening = 0.018f;

void Check(FT_Error error) {
  if (error) throw std::runtime_error(fmt::format("FreeType failed with error {}", error));
}

bool IsInvisible(char32_t code) {
  constexpr char32_t kFirstVariationSelector = 0xfe00, kLastVariationSelector = 0xfe0f;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
         (code >= kFirstVariationSelector && code <= kLastVariationSelector);
}

/// One contour of `shape`, as an outline that shares its points. `lastPoint` is storage that it needs.
FT_Outline Contour(const FT_Outline& shape, int index, decltype(*FT_Outline::contours) lastPoint) {
  // FreeType stores the index of each contour's last point. With ends of 3 and 7, the second
  // contour starts at point 4, and its own last point becomes 3.
  const int first = index == 0 ? 0 : shape.contours[index - 1] + 1;
  lastPoint = shape.contours[index] - first;
  FT_Outline contour = shape;
  contour.n_contours = 1;
  contour.n_points = lastPoint + 1;
  contour.points += first;
  contour.tags += first;
  // The outline points at the caller's variable, which must therefore live as long as the contour
  // is used.
  contour.contours = &lastPoint;
  return contour;
}

/// Whether the contour is a hole that an outline closes. The stroker would turn it inside out, and so open it again.
bool IsClosedHole(FT_Outline& contour, FT_Orientation solid, FT_Pos radius) {
  FT_BBox box;
  FT_Outline_Get_CBox(&contour, &box);
  // Growing moves both sides inwards by the radius, so a hole 100 units wide is gone at a radius
  // of 64, since 100 is no more than 128.
  return FT_Outline_Get_Orientation(&contour) != solid &&
         std::min(box.xMax - box.xMin, box.yMax - box.yMin) <= 2 * radius;
}

GlyphBitmap Fill(FT_Library library, FT_Outline& shape) {
  FT_BBox box;
  FT_Outline_Get_CBox(&shape, &box);
  const auto floor = [](FT_Pos value) { return static_cast<int>(std::floor(static_cast<float>(value) / kSubpixels)); };
  GlyphBitmap bitmap{.bottomLeft = {floor(box.xMin), floor(box.yMin)}};
  // Both edges round down and one is added, so the last pixel is covered: from -10 to 130 gives
  // pixels -1 to 2, a width of 4. An empty outline, such as a space, still gives one clear pixel.
  bitmap.size = glm::ivec2{floor(box.xMax), floor(box.yMax)} + 1 - bitmap.bottomLeft;
  bitmap.coverage.resize(static_cast<std::size_t>(bitmap.size.x) * bitmap.size.y);

  // A positive pitch makes FreeType write the top row first.
  const FT_Bitmap target{.rows = static_cast<unsigned>(bitmap.size.y),
                         .width = static_cast<unsigned>(bitmap.size.x),
                         .pitch = bitmap.size.x,
                         .buffer = bitmap.coverage.data(),
                         .num_grays = 256,
                         .pixel_mode = FT_PIXEL_MODE_GRAY};
  // The bitmap begins at the origin, so the shape's lower left pixel is moved there. This changes
  // the caller's outline.
  FT_Outline_Translate(&shape, static_cast<FT_Pos>(-bitmap.bottomLeft.x) * kSubpixels,
                       static_cast<FT_Pos>(-bitmap.bottomLeft.y) * kSubpixels);
  Check(FT_Outline_Get_Bitmap(library, &shape, &target));
  return bitmap;
}

// Each contour is stroked by itself, and only its outer border is kept. The borders gather in one
// outline, which is then filled as a whole.
GlyphBitmap FillGrown(FT_Library library, FT_Outline& shape, FT_Pos radius) {
  FT_Stroker stroker = nullptr;
  Check(FT_Stroker_New(library, &stroker));
  const std::unique_ptr<FT_StrokerRec_, void (*)(FT_Stroker)> strokerOwner(stroker, FT_Stroker_Done);
  FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  // The direction is taken from the whole shape, because a single contour can't tell whether it is
  // a hole.
  const FT_Orientation solid = FT_Outline_Get_Orientation(&shape);
  const FT_StrokerBorder outside = FT_Outline_GetOutsideBorder(&shape);

  std::vector<FT_Vector> points;
  std::vector<std::remove_pointer_t<decltype(shape.tags)>> tags;
  std::vector<std::remove_pointer_t<decltype(shape.contours)>> ends;
  FT_Outline grown{};
  for (int index = 0; index < shape.n_contours; ++index) {
    decltype(ends)::value_type lastPoint = 0;
    FT_Outline contour = Contour(shape, index, lastPoint);
    if (IsClosedHole(contour, solid, radius)) continue;
    Check(FT_Stroker_ParseOutline(stroker, &contour, /*opened=*/false));
    FT_UInt pointCount = 0, contourCount = 0;
    Check(FT_Stroker_GetBorderCounts(stroker, outside, &pointCount, &contourCount));
    points.resize(points.size() + pointCount);
    tags.resize(points.size());
    ends.resize(ends.size() + contourCount);
    // Resizing may move the arrays, so the pointers are set again in each round. The counts in the
    // outline stay, and the export appends behind them.
    grown.points = points.data();
    grown.tags = tags.data();
    grown.contours = ends.data();
    FT_Stroker_ExportBorder(stroker, outside, &grown);
  }
  return Fill(library, grown);
}

}  // namespace

Fonts::Fonts() {
  FT_Library library = nullptr;
  Check(FT_Init_FreeType(&library));
  library_.reset(library, FT_Done_FreeType);
}

FT_Face Fonts::Face(std::size_t slot) {
  if (!faces_[slot] && FT_New_Face(library_.get(), kFontFiles[slot], 0, &faces_[slot])) {
    throw std::runtime_error(fmt::format("The font {} can't be read: install it and build again", kFontFiles[slot]));
  }
  return faces_[slot];
}

const Glyph& Fonts::Find(Font font, char32_t code) {
  auto& glyphs = glyphs_[static_cast<std::size_t>(font)];
  const auto found = glyphs.find(code);
  // References into an unordered_map survive later insertions, so callers may keep the glyph; the
  // atlas uses its address as a key.
  return found != glyphs.end() ? found->second : glyphs.emplace(code, Load(font, code)).first->second;
}

Glyph Fonts::Load(Font font, char32_t code) {
  // A tab is a control character, so this must come before the test for invisible ones, or it
  // would take no room.
  if (code == '\t') return Load(font, ' ');
  if (IsInvisible(code)) return {};
  FT_Face face = Face(static_cast<std::size_t>(font));
  if (!FT_Get_Char_Index(face, code)) face = Face(kFallback);
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // When the fallback lacks the character too, the search starts over with a question mark. If
  // even that is missing, index 0 is used, FreeType's glyph for missing characters, and the
  // recursion ends.
  if (!index && code != '?') return Load(font, '?');

  Check(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE));
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  const float em = face->units_per_EM;
  // The bearing gives the top of the ink above the baseline. With a top of 700 and a height of
  // 900, the bottom lies at -200.
  const Vec2 bottomLeft(metrics.horiBearingX, metrics.horiBearingY - metrics.height);
  Rect ink{bottomLeft / em, (bottomLeft + Vec2(metrics.width, metrics.height)) / em};
  // Rasterize thickens this face by the same amount, so the ink has to match. Empty ink stays
  // empty, or a space would seem to show something.
  if (face == faces_[kFallback] && !ink.Empty()) ink = ink.Grown(Vec2(kFallbackThickening));
  return {face, index, static_cast<float>(metrics.horiAdvance) / em, ink};
}

float Fonts::Kerning(const Glyph& left, const Glyph& right) {
  FT_Vector kerning{};
  // A kerning table covers pairs within one face, so glyphs of different faces, or one without a
  // face, get none.
  if (!left.face || left.face != right.face) return 0;
  Check(FT_Get_Kerning(left.face, left.index, right.index, FT_KERNING_UNSCALED, &kerning));
  return static_cast<float>(kerning.x) / left.face->units_per_EM;
}

// The glyph must have a face, so invisible characters have to be left out beforehand.
GlyphBitmap Fonts::Rasterize(const Glyph& glyph, int emPixels, float outlinePixels) {
  // Unhinted, since the picture is scaled before it reaches the screen.
  Check(FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_NO_SCALE));
  FT_Outline& shape = glyph.face->glyph->outline;
  // The factor leads from font units to 64ths of a pixel. At 32 pixels and 1000 units to the em it
  // is 2.048, so 500 units become 1024, or 16 pixels.
  const FT_Fixed scale = FT_DivFix(static_cast<FT_Long>(emPixels) * kSubpixels, glyph.face->units_per_EM);
  const FT_Matrix toPixels{.xx = scale, .yy = scale};
  FT_Outline_Transform(&shape, &toPixels);

  // At 100 pixels to the em this adds 1.8 pixels, a radius of 115, even when no outline was asked
  // for.
  if (glyph.face == faces_[kFallback]) outlinePixels += kFallbackThickening * static_cast<float>(emPixels);
  const FT_Pos radius = std::lround(outlinePixels * kSubpixels);
  return radius > 0 ? FillGrown(library_.get(), shape, radius) : Fill(library_.get(), shape);
}

}  // namespace mirvo

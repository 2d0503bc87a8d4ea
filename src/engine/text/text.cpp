#include "engine/text/text.h"

#include "engine/application.h"
#include "engine/core/per_run.h"
#include "engine/render/canvas.h"
#include "engine/render/painter.h"
#include "engine/scene/schema.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"

namespace mirvo {
namespace {

/// Between these magnifications, the pictures made for the natural size look as good as new ones.
constexpr float kLeastNaturalZoom = 0.7f;
constexpr float kMostNaturalZoom = 1.25f;

/// Draws one layout a layer at a time, so that no outline covers a neighbouring letter.
struct LayerPainter {
  Painter& painter;
  const TextLayout& layout;
  /// In local units.
  Vec2 origin;
  float em;
  int pictureSize;

  /// `growth` is in ems and `offset` in reference pixels.
  template <class ColorOf>
  void Paint(float growth, Vec2 offset, ColorOf colorOf) const {
    auto& atlas = PerRun<GlyphAtlas>();
    for (const PlacedLetter& letter : layout.letters) {
      const Vec2 pen = origin + (letter.pen + offset * layout.scale) * painter.PixelSize();
      const auto placed = [&](const Rect& ems) { return Rect{pen + ems.min * em, pen + ems.max * em}; };
      const Rect& ink = letter.glyph->ink;
      if (ink.Empty() || !painter.MayShow(placed(ink.Grown(Vec2(growth))))) continue;
      const GlyphPicture& picture = atlas.Find(*letter.glyph, pictureSize, growth);
      painter.Quad(*picture.texture, picture.uv, placed(picture.bounds), colorOf(letter));
    }
  }
};

}  // namespace

MIRVO_COMPONENT(Text);

void ParseField(std::string_view text, MultilineString& value) { value = ReplaceAll(text, "\\n", "\n"); }

void Text::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(text_, font, fontSize, align, verticalAlign, lineSpacing, wrap, shrink, tags, outline, outlineColor,
               shadow, shadowColor);
}

std::string Text::PlainText() const {
  std::u32string codes;
  for (const MarkedLetter& letter : ReadMarkup(text_, tags)) codes += letter.code;
  return EncodeUtf8(codes);
}

float Text::PictureScale(float screenScale) {
  const float natural = static_cast<float>(Application::ThisDevice().screen.x) / Canvas::ScreenSize().x;
  const float zoom = screenScale / natural;
  // A text that pops up or shrinks away gets no pictures for the sizes it passes through.
  const bool passing = std::exchange(lastScreenScale_, screenScale).value_or(screenScale) != screenScale;
  return zoom <= kMostNaturalZoom && (zoom >= kLeastNaturalZoom || passing) ? natural : screenScale;
}

void Text::Draw(Painter& painter) {
  if (text_.empty() || fontSize <= 0) return;
  const float pixel = painter.PixelSize();
  const TextLayout& layout = LayoutIn(painter.LocalRect().Size() / pixel);
  const float em = fontSize * layout.scale;
  const LayerPainter layers{painter, layout, painter.LocalRect().At(AlignmentPoint(align, verticalAlign)), em * pixel,
                            GlyphAtlas::SizeFor(em * PictureScale(painter.ScreenScale() * pixel))};

  painter.SetColor(Color{}.WithAlpha(color.a));
  const auto behind = [&](Vec2 offset, Color tint) {
    // These layers overlap, and show through a fading fill; they fade sooner so that the text does not turn muddy.
    tint.a *= painter.Opacity() * painter.Opacity();
    layers.Paint(outline / fontSize, offset, [tint](const PlacedLetter& letter) {
      return tint.WithAlpha(tint.a * letter.color.value_or(Color{}).a);
    });
  };
  if (shadow != Vec2{0, 0}) behind(shadow, shadowColor.value_or(outlineColor));
  if (outline > 0) behind({0, 0}, outlineColor);
  layers.Paint(0, {0, 0}, [this](const PlacedLetter& letter) { return letter.color.value_or(color.WithAlpha(1)); });
}

}  // namespace mirvo

// What a `Graphic` draws with. It takes shapes in the object's own space, applies the graphic's colour, the inherited
// opacity, the clip and the masks, and adds what is left to the draw list.
#pragma once

#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/visible_tree.h"

namespace mirvo {

struct MaskRegion;

struct PaintVertex {
  Vec2 position;
  /// A fraction of the texture, from its top left.
  Vec2 uv;
  Color color;
};

class Painter {
 public:
  /// `mask` is null for something that shows everywhere.
  Painter(DrawList& list, const VisibleObject& place, Color color, Blend blend, const MaskRegion* mask)
      : list_(list), place_(place), color_(color.WithAlpha(color.a * place.opacity)), blend_(blend), mask_(mask) {}

  /// Local units in a reference pixel: 1 under a canvas, 0.01 outside.
  float PixelSize() const { return place_.pixelSize; }
  /// Screen pixels in a local unit, along the axis that is stretched most.
  float ScreenScale() const { return std::max(Length(place_.toScreen.x), Length(place_.toScreen.y)); }
  const Affine& ToScreen() const { return place_.toScreen; }
  /// The graphic's alpha times the inherited opacity.
  float Opacity() const { return color_.a; }
  /// The object's rectangle, in local units.
  const Rect& LocalRect() const { return place_.rect; }
  /// Whether any of a local area may show, for a graphic that can spare itself work.
  bool MayShow(const Rect& area) const { return !place_.toScreen.Bounds(area).Intersection(place_.clip).Empty(); }

  /// For what follows, in place of the graphic's own.
  void SetBlend(Blend blend) { blend_ = blend; }
  void SetColor(Color color) { color_ = color.WithAlpha(color.a * place_.opacity); }

  /// The sprite's native size around its pivot, in local units.
  Rect NativeRect(Sprite sprite) const {
    const Vec2 size = sprite->size * PixelSize();
    return {-size * sprite->pivot, size - size * sprite->pivot};
  }

  /// Stretches a picture over `area`, which `local` then moves within the object's space.
  void Quad(Sprite sprite, const Rect& area, Color tint = {}, const Affine& local = {}) {
    Quad(*sprite->texture, sprite->uv, area, tint, local);
  }
  /// The same for any part of a texture; `uv.min` is the part's top left corner.
  void Quad(Texture& texture, const Rect& uv, const Rect& area, Color tint = {}, const Affine& local = {});

  /// A triangle, or four corners in order around a convex shape.
  void Polygon(Texture& texture, std::span<const PaintVertex> corners, const Affine& local = {});

 private:
  /// These take corners in screen pixels, with their final colours.
  void Cut(Texture& texture, std::span<const PaintVertex> corners);
  void Mask(Texture& texture, std::span<const PaintVertex> corners);
  void Append(Texture& texture, std::span<const PaintVertex> corners);

  DrawList& list_;
  const VisibleObject& place_;
  Color color_;
  Blend blend_;
  const MaskRegion* mask_;
};

/// The texture coordinates of a point of a picture, given as a fraction from its bottom left.
inline Vec2 UvAt(Sprite sprite, Vec2 fraction) { return sprite->uv.At({fraction.x, 1 - fraction.y}); }

/// Mirrors about a point, along the chosen axes.
inline Affine Mirror(bool x, bool y, Vec2 center = {0, 0}) {
  const Vec2 signs{x ? -1 : 1, y ? -1 : 1};
  return Affine::From(center - center * signs, 0, signs);
}

}  // namespace mirvo

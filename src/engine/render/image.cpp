#include "engine/render/image.h"

#include <array>

#include "engine/render/painter.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};

bool HasBorder(Sprite sprite) { return sprite->borderMin + sprite->borderMax != Vec2{0, 0}; }

Rect PartOf(const Rect& whole, const Rect& fractions) { return {whole.At(fractions.min), whole.At(fractions.max)}; }

/// The fractions of its rectangle that a straight fill covers.
Rect FilledPart(FillFrom from, float amount) {
  const int axis = from == FillFrom::Left || from == FillFrom::Right ? 0 : 1;
  Rect part = kWhole;
  if (from == FillFrom::Left || from == FillFrom::Bottom) {
    part.max[axis] = amount;
  } else {
    part.min[axis] = 1 - amount;
  }
  return part;
}

/// For each axis, the factor of at most 1 that makes `needed` fit into `room`.
Vec2 Squeeze(Vec2 needed, Vec2 room) {
  return {needed.x > room.x ? room.x / needed.x : 1, needed.y > room.y ? room.y / needed.y : 1};
}

/// One picture on its way into one rectangle.
struct Brush {
  Painter& painter;
  Sprite sprite;
  Rect area;
  Affine flip;

  /// Draws a part of the picture, given in fractions from its bottom left.
  void Patch(const Rect& part, const Rect& into) const {
    if (into.Empty()) return;
    const Rect uv{UvAt(sprite, {part.min.x, part.max.y}), UvAt(sprite, {part.max.x, part.min.y})};
    painter.Quad(*sprite->texture, uv, into, {}, flip);
  }

  void Simple(ImageFit fit) const {
    const Vec2 zoom = area.Size() / sprite->size;
    switch (fit) {
      case ImageFit::Stretch: return Patch(kWhole, area);
      case ImageFit::Contain:
        return Patch(kWhole, Rect::Around(area.Center(), sprite->size * std::min(zoom.x, zoom.y)));
      case ImageFit::Cover: return Patch(Rect::Around(kWhole.Center(), zoom / std::max(zoom.x, zoom.y)), area);
    }
  }

  /// Borders too large for the whole area shrink alike, so that round corners stay round. A part of the area, as a
  /// bar that is nearly empty, squeezes them further along its own axis only, so that the bar keeps its thickness.
  void Sliced(const Rect& into) const {
    const Vec2 borders = (sprite->borderMin + sprite->borderMax) * painter.PixelSize();
    const Vec2 room = Squeeze(borders, area.Size());
    const float shrink = std::min(room.x, room.y);
    const Vec2 unit = Squeeze(borders * shrink, into.Size()) * shrink * painter.PixelSize();
    const std::array edges{into.min, into.min + sprite->borderMin * unit, into.max - sprite->borderMax * unit,
                           into.max};
    const std::array cuts{kWhole.min, sprite->borderMin / sprite->size, 1.0f - sprite->borderMax / sprite->size,
                          kWhole.max};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const auto cell = [&](const std::array<Vec2, 4>& lines) {
          return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
        };
        Patch(cell(cuts), cell(edges));
      }
    }
  }

  /// A fan of eighths, each of which ends on one straight side of the rectangle.
  void Swept(float degrees) const {
    constexpr float kEighth = 45;
    const auto corner = [&](Vec2 fraction) { return PaintVertex{area.At(fraction), UvAt(sprite, fraction), {}}; };
    const auto rim = [&](float swept) {
      const Vec2 ray = Direction(90 + std::copysign(swept, degrees));
      return corner(kWhole.Center() + ray * 0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    for (float from = 0; from < std::abs(degrees); from += kEighth) {
      const std::array triangle{corner(kWhole.Center()), rim(from), rim(std::min(from + kEighth, std::abs(degrees)))};
      painter.Polygon(*sprite->texture, triangle, flip);
    }
  }

  void Filled(FillFrom from, float amount) const {
    if (from == FillFrom::Clockwise) return Swept(-360 * amount);
    if (from == FillFrom::CounterClockwise) return Swept(360 * amount);
    const Rect part = FilledPart(from, amount);
    HasBorder(sprite) ? Sliced(PartOf(area, part)) : Patch(part, PartOf(area, part));
  }
};

}  // namespace

MIRVO_COMPONENT(Image);

void Image::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(sprite, mode, fit, fillFrom, fillAmount, flipX, flipY);
}

void Image::Prepare() {
  if (object->sizeDelta != Vec2{0, 0} || object->anchorMin != object->anchorMax) return;
  unsized_ = !sprite;
  SetNativeSize();
}

void Image::SetNativeSize() {
  if (sprite) object->SetSize(sprite->size * Locate(*object).pixelSize);
}

void Image::Draw(Painter& painter) {
  Rect area = painter.LocalRect();
  if (unsized_ && sprite && area.Size() == Vec2{0, 0}) {
    const Vec2 size = sprite->size * painter.PixelSize();
    area = {-size * object->pivot, size - size * object->pivot};
  }
  if (area.Empty() || !painter.MayShow(area)) return;
  const Brush brush{painter, sprite ? sprite : Sprite::White(), area, Mirror(flipX, flipY, area.Center())};
  switch (mode.value_or(HasBorder(brush.sprite) ? ImageMode::Sliced : ImageMode::Simple)) {
    case ImageMode::Simple: return brush.Simple(fit);
    case ImageMode::Sliced: return brush.Sliced(area);
    case ImageMode::Filled: return brush.Filled(fillFrom, Clamp01(fillAmount));
  }
}

}  // namespace mirvo

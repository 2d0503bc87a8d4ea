/*
 * Draws a polyline as one quad per repetition of the picture on each segment. Everything is
 * measured as distance from the line's start, so width and picture run on across the corners.
 * Points are in the world, and are taken into the object's space because the painter applies the
 * object's transform again.
 */
#include "engine/render/line_renderer.h"

#include <array>

#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(LineRenderer);

void LineRenderer::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(sprite, points, startWidth, endWidth, tileLength, scroll);
}

void LineRenderer::Draw(Painter& painter) {
  float total = 0;
  for (std::size_t index = 1; index < points.size(); ++index) total += Distance(points[index - 1], points[index]);
  const Sprite picture = sprite ? sprite : Sprite::White();
  const Affine fromWorld = object->LocalToWorld().Inverse();
  const float tile = tileLength > 0 ? tileLength : total;
  // Whole pictures of scroll look the same, so only the fraction is kept.
  const auto shift = static_cast<float>(std::fmod(Time::Now() * scroll, 1.0));

  float start = 0;
  for (std::size_t index = 1; index < points.size(); ++index) {
    const float length = Distance(points[index - 1], points[index]);
    if (length == 0) continue;
    const Vec2 along = (points[index] - points[index - 1]) / length;
    // Local x is the distance along the whole line, hence the origin set back by `start`.
    const Affine segment = fromWorld * Affine{along, {-along.y, along.x}, points[index - 1] - along * start};
    // An atlas can't wrap, so each repetition of the picture is a quad of its own.
    for (float repeat = std::floor(start / tile - shift); (repeat + shift) * tile < start + length; ++repeat) {
      const float tileStart = (repeat + shift) * tile;
      const auto corner = [&](float distance, float across) {
        const float width = Lerp(startWidth, endWidth, distance / total);
        return PaintVertex{
            {distance, (across - 0.5f) * width}, UvAt(picture, {(distance - tileStart) / tile, across}), {}};
      };
      // With a tile of 2, a shift of 0.25 and a segment from 3 to 5, repeat 1 begins at 2.5 and is
      // drawn from 3 to 4.5, and repeat 2 from 4.5 to 5.
      const float from = std::max(tileStart, start);
      const float to = std::min(tileStart + tile, start + length);
      painter.Polygon(*picture->texture, std::array{corner(from, 0), corner(from, 1), corner(to, 1), corner(to, 0)},
                      segment);
    }
    start += length;
  }
}

}  // namespace mirvo

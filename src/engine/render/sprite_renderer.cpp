/*
 * Adds a sprite and two flips to what `Graphic` describes, and draws them as a single quad whose
 * area is chosen afresh at every draw.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/painter.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(sprite, flipX, flipY);
}

void SpriteRenderer::Draw(Painter& painter) {
  if (!sprite) return;
  const Rect area = painter.LocalRect().Empty() ? painter.NativeRect(sprite) : painter.LocalRect();
  painter.Quad(sprite, area, {}, Mirror(flipX, flipY));
}

}  // namespace mirvo

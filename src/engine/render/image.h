// A picture that covers its object's rectangle: whole, nine-sliced or partly filled. Without a sprite it is a tinted
// rectangle, and on an object without a size it takes the sprite's.
#pragma once

#include <optional>

#include "engine/render/graphic.h"

namespace mirvo {

MIRVO_ENUM(ImageMode, Simple, Sliced, Filled);
/// How a simple image meets a rectangle of another shape: distorted, whole inside it, or cropped to cover it.
MIRVO_ENUM(ImageFit, Stretch, Contain, Cover);
/// The edge that a filled image grows from, or the way it sweeps from twelve o'clock.
MIRVO_ENUM(FillFrom, Left, Right, Bottom, Top, Clockwise, CounterClockwise);

class Image : public Graphic {
 public:
  Sprite sprite;
  /// Without one, a sprite with a border is sliced and any other is simple.
  std::optional<ImageMode> mode;
  ImageFit fit = ImageFit::Stretch;
  FillFrom fillFrom = FillFrom::Left;
  /// How much of a filled image shows, from 0 to 1. A bar with a border gets shorter and keeps both its ends.
  float fillAmount = 1;
  bool flipX = false;
  bool flipY = false;

  /// Gives the object the sprite's size.
  void SetNativeSize();

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;

 protected:
  void Prepare() override;

 private:
  /// It woke with neither a size nor a sprite, so whichever sprite it gets is drawn at its native size.
  bool unsized_ = false;
};

}  // namespace mirvo

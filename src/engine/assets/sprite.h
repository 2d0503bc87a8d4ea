// Pictures. The build bakes the art into atlas pages; a `Sprite` names one picture on a page by its resource path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mirvo {

/// A page of pixels. The engine only describes it; the host's renderer loads or uploads it when it is first drawn.
struct Texture : Tracked {
  glm::ivec2 size{0, 0};
  /// The baked page: `size.x * size.y * 4` raw bytes laid out like `pixels`, with no header, so that it can be mapped
  /// and uploaded without decoding. Empty for a texture that the game fills itself.
  std::string file;
  /// Without a file: RGBA with straight alpha, top row first.
  std::vector<std::uint8_t> pixels;
  /// The rows of `pixels` that changed since the renderer last took them, as [begin, end).
  glm::ivec2 dirtyRows{0, 0};
};

struct SpriteData {
  std::string path;
  Texture* texture = nullptr;
  /// Fractions of the texture; `min` is the picture's top left corner.
  Rect uv;
  /// In reference pixels, whatever resolution it was baked at.
  Vec2 size{0, 0};
  /// The picture's origin as a fraction of its size, from the bottom left.
  Vec2 pivot{0.5f, 0.5f};
  /// The nine-slice margins in reference pixels: left and bottom, right and top.
  Vec2 borderMin{0, 0};
  Vec2 borderMax{0, 0};
};

/// A cheap handle to a picture, or to none. Pictures last for the run.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(const SpriteData* data) : data_(data) {}

  /// Empty when there is no such picture.
  static Sprite Find(std::string_view path);
  /// Throws when there is no such picture.
  static Sprite Load(std::string_view path);
  /// A plain white square, for tinted areas.
  static Sprite White();
  /// Decodes a downloaded PNG or JPEG; empty when it is neither, or too large.
  static Sprite Decode(std::span<const std::uint8_t> file);

  explicit operator bool() const { return data_ != nullptr; }
  const SpriteData& operator*() const { return *data_; }
  const SpriteData* operator->() const { return data_; }
  bool operator==(const Sprite&) const = default;

 private:
  const SpriteData* data_ = nullptr;
};

/// A resource path; the empty text is no picture.
void ParseField(std::string_view text, Sprite& value);

}  // namespace mirvo

/*
 * Loads sprites by name from a sheet and decodes others from PNG bytes made in memory, checking
 * what both ways refuse.
 */
#include "engine/assets/sprite.h"

#include <stb_image_write.h>

#include "support/engine_test.h"

namespace mirvo {
namespace {

using SpriteTest = EngineTest;
using Bytes = std::vector<std::uint8_t>;

Bytes GreyPng(int width, int height) {
  Bytes file;
  const auto append = [](void* to, void* data, int size) {
    std::copy_n(static_cast<std::uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(to)));
  };
  // One grey byte per pixel makes the row stride equal to the width. The temporary buffer lives
  // until the whole call ends.
  stbi_write_png_to_func(append, &file, width, height, 1, Bytes(static_cast<std::size_t>(width) * height, 7).data(),
                         width);
  return file;
}

TEST_F(SpriteTest, FindsWhatTheSheetDescribes) {
  const Sprite sprite = Sprite::Load("Test/lopsided");
  EXPECT_EQ(sprite->size, Vec2(30, 21));
  EXPECT_EQ(sprite->pivot, Vec2(0.25f, 1));
  EXPECT_EQ(sprite->borderMin, Vec2(1, 4));
  EXPECT_EQ(sprite->borderMax, Vec2(3, 2));
  // The uv rectangle is a share of the texture, so times the texture's size it gives pixels.
  EXPECT_LT(Distance(sprite->uv.Size() * Vec2(sprite->texture->size), {45, 32}), 0.01f);
  EXPECT_EQ(Sprite::Load("Test/twin")->uv, sprite->uv);

  EXPECT_TRUE(Sprite::Find("UI/Common/frame"));
  EXPECT_FALSE(Sprite::Find("Test/missing"));
  EXPECT_THROW(Sprite::Load("Test/missing"), std::invalid_argument);
}

TEST_F(SpriteTest, DecodesOnlyWholePicturesOfAReasonableSize) {
  const Bytes png = GreyPng(2, 1);
  const Sprite sprite = Sprite::Decode(png);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->pixels, (Bytes{7, 7, 7, 255, 7, 7, 7, 255}));

  EXPECT_FALSE(Sprite::Decode({}));
  // The last 20 bytes hold the 12-byte end chunk and 8 bytes of the chunk before it, so the
  // picture's own data is cut short.
  EXPECT_FALSE(Sprite::Decode(std::span(png).first(png.size() - 20)));
  EXPECT_FALSE(Sprite::Decode(GreyPng(5000, 1)));
}

}  // namespace
}  // namespace mirvo

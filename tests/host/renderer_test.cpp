#include "host/renderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/files.h"
#include "host/sdl.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

/// Draws with SDL's software renderer, which needs no display.
class RendererTest : public EngineTest {
 protected:
  static constexpr int kSide = 8;

  /// The colour, as 0xrrggbb, that the texture gives when it is stretched over a blue screen.
  std::uint32_t Shown(Texture& texture, Blend blend = Blend::Normal) {
    DrawList list{.background = {0, 0, 1, 1}, .indices = {0, 1, 2}, .batches = {{&texture, blend, 0, 3}}};
    for (const Vec2& corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
      list.vertices.push_back({corner * float{kSide}, 255, 255, 255, 255, corner});
    }
    renderer_.Draw(list);
    SDL_RenderFlush(target_.get());
    return static_cast<const std::uint32_t*>(screen_->pixels)[kSide + 1] & 0xffffff;
  }

 private:
  SdlPtr<SDL_Surface> screen_{SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 0, SDL_PIXELFORMAT_ARGB8888)};
  SdlPtr<SDL_Renderer> target_{SDL_CreateSoftwareRenderer(screen_.get())};
  Renderer renderer_{*target_};
};

TEST_F(RendererTest, FollowsATextureThatChangesOrIsReplacedAtTheSameAddress) {
  std::optional<Texture> texture(std::in_place);
  texture->size = {1, 1};
  texture->pixels = {255, 0, 0, 255};
  EXPECT_EQ(Shown(*texture), 0xff0000);
  EXPECT_EQ(Shown(*texture, Blend::Additive), 0xff00ff);

  texture->pixels = {0, 255, 0, 255};
  texture->dirtyRows = {0, 1};
  EXPECT_EQ(Shown(*texture), 0x00ff00);

  texture.emplace();
  texture->size = {1, 1};
  texture->file = device.dataFolder + "/page";
  Files::Replace(texture->file, "\x11\x22\x33\xff");
  EXPECT_EQ(Shown(*texture), 0x112233);
}

TEST_F(RendererTest, AShortPageIsReportedOnceAndLeftOut) {
  Texture texture;
  texture.size = {64, 64};
  texture.file = device.dataFolder + "/page";
  Files::Replace(texture.file, "short");
  EXPECT_EQ(Shown(texture), 0x0000ff);
  EXPECT_EQ(Shown(texture), 0x0000ff);
  EXPECT_EQ(TakeErrors().size(), 1);
}

/// A phone's screen in SDL's software renderer, and a picture over it taller than the screen, which is more than its
/// integers reach for a triangle of that size. The picture's red grows to the right and its green downwards.
class SoftwareScreenTest : public EngineTest {
 protected:
  static constexpr glm::ivec2 kScreen{720, 1280}, kPicture{964, 1564};

  SoftwareScreenTest() {
    picture_.size = kPicture;
    for (int y = 0; y < kPicture.y; ++y) {
      for (int x = 0; x < kPicture.x; ++x) {
        picture_.pixels.insert(picture_.pixels.end(), {static_cast<std::uint8_t>(x * 255 / kPicture.x),
                                                       static_cast<std::uint8_t>(y * 255 / kPicture.y), 0, 255});
      }
    }
  }

  /// Draws the triangles with the picture over a blue screen, and answers the screen as 0xrrggbb, row after row.
  std::vector<std::uint32_t> Drawn(std::vector<Vertex> vertices, std::vector<int> indices) {
    DrawList list{.background = {0, 0, 1, 1}, .vertices = std::move(vertices), .indices = std::move(indices)};
    list.batches = {{&picture_, Blend::Normal, 0, static_cast<int>(list.indices.size())}};
    renderer_.Draw(list);
    SDL_RenderFlush(target_.get());
    const auto* pixels = static_cast<const std::uint32_t*>(screen_->pixels);
    std::vector<std::uint32_t> shown(pixels, pixels + std::ptrdiff_t{kScreen.x} * std::ptrdiff_t{kScreen.y});
    for (std::uint32_t& pixel : shown) pixel &= 0xffffff;
    return shown;
  }

  static Vertex Corner(Vec2 at, Vec2 uv, std::uint8_t green = 255) { return {at, 255, green, 255, 255, uv}; }

 private:
  Texture picture_;
  SdlPtr<SDL_Surface> screen_{SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 0, SDL_PIXELFORMAT_ARGB8888)};
  SdlPtr<SDL_Renderer> target_{SDL_CreateSoftwareRenderer(screen_.get())};
  Renderer renderer_{*target_};
};

TEST_F(SoftwareScreenTest, DrawsAPictureOverTheWholeScreenTexelForTexelAndLeavesOutWhatIsBeyondReach) {
  // As the cover of the picture is drawn: the middle of it, as wide and high as the screen. One corner a shade off
  // white keeps SDL from taking the two triangles for a rectangle, which it would copy without its triangle code.
  const Vec2 from{0.045f, 0.001f}, to{0.955f, 0.999f}, size(kScreen);
  const std::vector<Vertex> cover = {Corner({0, 0}, from), Corner({size.x, 0}, {to.x, from.y}), Corner(size, to, 254),
                                     Corner({0, size.y}, {from.x, to.y})};
  const std::vector<std::uint32_t> shown = Drawn(cover, {0, 2, 3, 0, 1, 2});
  int wrong = 0;
  for (int y = 0; y < kScreen.y; ++y) {
    for (int x = 0; x < kScreen.x; ++x) {
      const std::uint32_t pixel = shown[static_cast<std::size_t>(y) * kScreen.x + static_cast<std::size_t>(x)];
      const Vec2 uv = from + (to - from) * (Vec2(x, y) + 0.5f) / size;
      const bool near = std::abs(static_cast<float>(pixel >> 16) - uv.x * 255) <= 3 &&
                        std::abs(static_cast<float>(pixel >> 8 & 0xff) - uv.y * 255) <= 3 && (pixel & 0xff) == 0;
      if (!near && wrong++ < 5) ADD_FAILURE() << fmt::format("{},{} shows {:06x}", x, y, pixel);
    }
  }
  EXPECT_EQ(wrong, 0);

  // A triangle with a corner a world away draws nothing, and the rest of the batch as it is.
  const std::vector<Vertex> far = {Corner({0, 0}, {0, 0}), Corner({1e12f, 0}, {1, 0}),  Corner({0, 1e12f}, {0, 1}),
                                   Corner({0, 0}, {0, 0}), Corner({100, 0}, {0.1f, 0}), Corner({0, 100}, {0, 0.1f})};
  const std::vector<std::uint32_t> beside = Drawn(far, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(beside[std::size_t{10} * kScreen.x + 10], 0x0202'00u);
  EXPECT_EQ(beside[std::size_t{200} * kScreen.x + 200], 0x0000ffu);
}

TEST_F(SoftwareScreenTest, RectanglesSideBySideMeetWithoutALineBetweenThem) {
  // Two parts of a panel, which SDL copies as rectangles, meeting between two pixels.
  std::vector<Vertex> parts;
  for (const auto& [left, right] : {std::pair{0.6f, 100.4f}, std::pair{100.4f, 200.2f}}) {
    for (const Vec2& corner : {Vec2{left, 0}, Vec2{right, 0}, Vec2{right, 50}, Vec2{left, 50}}) {
      parts.push_back(Corner(corner, {0.5f, 0.5f}));
    }
  }
  const std::vector<std::uint32_t> shown = Drawn(parts, {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4});
  for (int x = 1; x < 200; ++x) EXPECT_NE(shown[std::size_t{25} * kScreen.x + x], 0x0000ffu) << x;
}

using ScreenshotTest = EngineTest;

TEST_F(ScreenshotTest, ShowsTheSceneUprightAtTheScreensSize) {
  WriteResource("Scenes/Halves.xml", R"(<Canvas><Image anchor="0,0.5,1,1" size="0,0" color="#ff0000"/></Canvas>)");
  engine->Resize({90, 160});
  engine->Boot("Halves");
  const std::string file = device.dataFolder + "/shot.png";
  SaveScreenshot(file);

  const auto picture = Made(IMG_Load(file.c_str()), "read the screenshot");
  ASSERT_EQ(glm::ivec2(picture->w, picture->h), glm::ivec2(90, 160));
  const auto redOfRow = [&](int row) {
    return static_cast<const std::uint8_t*>(picture->pixels)[static_cast<std::ptrdiff_t>(row) * picture->pitch];
  };
  EXPECT_EQ(redOfRow(10), 255);
  EXPECT_EQ(redOfRow(150), 0);
  EXPECT_THROW(SaveScreenshot(file + "/inside-a-file.png"), SdlError);
}

}  // namespace
}  // namespace mirvo

#include "host/renderer.h"

#include <SDL_image.h>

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

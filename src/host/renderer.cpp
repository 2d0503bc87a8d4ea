#include "host/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "engine/core/logger.h"
#include "host/mapped_file.h"
#include "host/sdl.h"

namespace mirvo {
namespace {

constexpr int kBytesPerPixel = 4;

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }

void CopyRows(SDL_Texture* to, const std::uint8_t* pixels, int width, glm::ivec2 rows) {
  const SDL_Rect area{0, rows[0], width, rows[1] - rows[0]};
  const int pitch = width * kBytesPerPixel;
  SDL_UpdateTexture(to, &area, pixels + static_cast<std::ptrdiff_t>(area.y) * pitch, pitch);
}

SdlPtr<SDL_Texture> UploadPixels(SDL_Renderer& target, std::span<const std::uint8_t> pixels, glm::ivec2 size) {
  if (std::ssize(pixels) != std::ptrdiff_t{size.x} * size.y * kBytesPerPixel) {
    throw std::runtime_error(fmt::format("{} bytes are no texture of {}x{}", pixels.size(), size.x, size.y));
  }
  auto uploaded = Made(SDL_CreateTexture(&target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y),
                       "make a texture");
  SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
  CopyRows(uploaded.get(), pixels.data(), size.x, {0, size.y});
  return uploaded;
}

SdlPtr<SDL_Texture> Upload(SDL_Renderer& target, const Texture& texture) {
  if (texture.file.empty()) return UploadPixels(target, texture.pixels, texture.size);
  return UploadPixels(target, MappedFile(texture.file).Bytes(), texture.size);
}

}  // namespace

/// The card's copies. There are a dozen or so, which a plain search finds fastest.
class Renderer::Textures {
 public:
  /// The up-to-date copy; null when the texture can't be loaded.
  SDL_Texture* CopyOf(Texture& texture, SDL_Renderer& target) {
    const glm::ivec2 dirtyRows = std::exchange(texture.dirtyRows, {0, 0});
    auto copy = std::ranges::find(copies_, texture.Life(), &Copy::life);
    if (copy == copies_.end()) copy = copies_.insert(copy, Copy{texture.Life()});

    if (copy->size != texture.size) {
      copy->size = texture.size;
      copy->uploaded.reset();
      Guarded([&] { copy->uploaded = Upload(target, texture); });
    } else if (copy->uploaded && dirtyRows[0] < dirtyRows[1]) {
      CopyRows(copy->uploaded.get(), texture.pixels.data(), texture.size.x, dirtyRows);
    }
    return copy->uploaded.get();
  }

  void DropDead() {
    std::erase_if(copies_, [](const Copy& copy) { return !copy.life.Alive(); });
  }

 private:
  struct Copy {
    LifeId life;
    glm::ivec2 size{0, 0};
    SdlPtr<SDL_Texture> uploaded;
  };

  std::vector<Copy> copies_;
};

Renderer::Renderer(SDL_Renderer& target) : target_(target), textures_(std::make_unique<Textures>()) {}
Renderer::~Renderer() = default;

void Renderer::Draw(const DrawList& list) {
  textures_->DropDead();
  const Color background = list.background;
  SDL_SetRenderDrawColor(&target_, ToByte(background.r), ToByte(background.g), ToByte(background.b), SDL_ALPHA_OPAQUE);
  SDL_RenderClear(&target_);

  for (const DrawBatch& batch : list.batches) {
    SDL_Texture* const texture = textures_->CopyOf(*batch.texture, target_);
    if (!texture || batch.indexCount == 0) continue;
    SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const Vertex& first = list.vertices.front();
    SDL_RenderGeometryRaw(&target_, texture, &first.position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&first.r), sizeof(Vertex), &first.uv.x, sizeof(Vertex),
                          static_cast<int>(list.vertices.size()), &list.indices[batch.firstIndex], batch.indexCount,
                          sizeof(int));
  }
}

void SaveScreenshot(const DrawList& list, glm::ivec2 size, const std::string& file) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const SdlVideo video;
  const auto window = Made(SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN), "make a hidden window");
  // SDL takes OpenGL where it can, and else its software renderer.
  const auto target = Made(SDL_CreateRenderer(window.get(), -1, 0), "make a renderer");
  Renderer renderer(*target);
  renderer.Draw(list);

  const auto picture =
      Made(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 0, SDL_PIXELFORMAT_RGB24), "save " + file);
  if (SDL_RenderReadPixels(target.get(), nullptr, picture->format->format, picture->pixels, picture->pitch) != 0 ||
      IMG_SavePNG(picture.get(), file.c_str()) != 0) {
    throw SdlError("save " + file);
  }
}

}  // namespace mirvo

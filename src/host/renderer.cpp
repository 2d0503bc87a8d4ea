/*
 * Turns a draw list into SDL geometry calls and keeps a copy of each drawn texture on the renderer
 * from frame to frame. A draw first drops the copies of dead textures and clears the target, then
 * takes the batches in order, bringing each texture's copy up to date just before its triangles
 * are submitted. With SDL's software renderer the vertices are first moved to whole pixels, and
 * each batch is split into runs of untouched triangles and cut pieces. A screenshot takes the same
 * path once, with a hidden window as its target.
 */
#include "host/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/logger.h"
#include "host/mapped_file.h"
#include "host/sdl.h"
#include "host/software_triangles.h"

namespace mirvo {
namespace {

constexpr int kBytesPerPixel = 4;

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }

// `pixels` is the start of the whole picture, and `rows` runs from its first row up to, but not
// including, its second: rows {2, 5} of a picture 10 wide start at byte 80 and cover three rows.
void CopyRows(SDL_Texture* to, const std::uint8_t* pixels, int width, glm::ivec2 rows) {
  const SDL_Rect area{0, rows[0], width, rows[1] - rows[0]};
  const int pitch = width * kBytesPerPixel;
  SDL_UpdateTexture(to, &area, pixels + static_cast<std::ptrdiff_t>(area.y) * pitch, pitch);
}

SdlPtr<SDL_Texture> UploadPixels(SDL_Renderer& target, std::span<const std::uint8_t> pixels, glm::ivec2 size) {
  // SDL is given only a pointer and a pitch, so a buffer shorter than the size claims would be
  // read past its end. Widening the first factor keeps the product from overflowing an int.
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
  // The temporary mapping lasts until the end of this statement, by which time the pixels have
  // been copied.
  return UploadPixels(target, MappedFile(texture.file).Bytes(), texture.size);
}

}  // namespace

/// The card's copies. There are a dozen or so, which a plain search finds fastest.
class Renderer::Textures {
 public:
  /// The up-to-date copy; null when the texture can't be loaded.
  SDL_Texture* CopyOf(Texture& texture, SDL_Renderer& target) {
    // Taken even when the whole texture is uploaded below, since that covers these rows too.
    const glm::ivec2 dirtyRows = std::exchange(texture.dirtyRows, {0, 0});
    auto copy = std::ranges::find(copies_, texture.Life(), &Copy::life);
    if (copy == copies_.end()) copy = copies_.insert(copy, Copy{texture.Life()});

    // A new entry has size zero, so a texture of any other size is uploaded here. The size is
    // noted before the attempt: after a failure the copy stays null, and is not tried again until
    // the size changes.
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

Renderer::Renderer(SDL_Renderer& target) : target_(target), textures_(std::make_unique<Textures>()) {
  SDL_RendererInfo info{};
  // When SDL can't describe the renderer, it is treated as a hardware one.
  software_ = SDL_GetRendererInfo(&target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
Renderer::~Renderer() = default;

void Renderer::Draw(const DrawList& list) {
  textures_->DropDead();
  const Color background = list.background;
  SDL_SetRenderDrawColor(&target_, ToByte(background.r), ToByte(background.g), ToByte(background.b), SDL_ALPHA_OPAQUE);
  SDL_RenderClear(&target_);

  // SDL's software renderer copies a rectangle from its corner and its size, each cut down to whole pixels, so two
  // rectangles side by side, as the parts of a panel, may leave a line between them unless their corners are whole.
  std::span<const Vertex> vertices = list.vertices;
  SoftwareReach reach;
  if (software_) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(&target_, &viewport);
    reach.screen = Vec2(viewport.w, viewport.h);
    SDL_RenderGetScale(&target_, &reach.scale.x, &reach.scale.y);
    wholeVertices_.assign(list.vertices.begin(), list.vertices.end());
    for (Vertex& vertex : wholeVertices_) {
      // SDL applies the scale again when drawing, so the rounded pixel is divided back: at a scale
      // of 2, position 3.3 is pixel 6.6, rounded to 7 and stored as 3.5.
      const Vec2 pixels = vertex.position * reach.scale;
      vertex.position = Vec2(std::round(pixels.x), std::round(pixels.y)) / reach.scale;
    }
    vertices = wholeVertices_;
  }

  for (const DrawBatch& batch : list.batches) {
    SDL_Texture* const texture = textures_->CopyOf(*batch.texture, target_);
    // An empty batch must stop here, as its first index may lie past the end of the list.
    if (!texture || batch.indexCount == 0) continue;
    // The blend mode belongs to the texture, not to the call, so it is set anew for each batch:
    // two batches may share a texture and differ in blending.
    SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const std::span<const int> indices(&list.indices[batch.firstIndex], batch.indexCount);
    if (software_) {
      reach.textureSize = batch.texture->size;
      SubmitInSoftware(texture, reach, vertices, indices);
    } else {
      Submit(texture, vertices, indices);
    }
  }
}

void Renderer::Submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (indices.empty()) return;
  const Vertex& first = vertices.front();
  // Positions, colours and texture coordinates are read from the same array, a whole `Vertex`
  // apart. This relies on r, g, b and a being four bytes in a row, as in `SDL_Color`.
  SDL_RenderGeometryRaw(&target_, texture, &first.position.x, sizeof(Vertex),
                        reinterpret_cast<const SDL_Color*>(&first.r), sizeof(Vertex), &first.uv.x, sizeof(Vertex),
                        static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                        sizeof(int));
}

void Renderer::SubmitInSoftware(SDL_Texture* texture, const SoftwareReach& reach, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  // The triangles that need no cut go straight from the list, a run at a time, and the pieces of those that do
  // between them, so that the order holds.
  std::size_t run = 0;
  // Clearing makes the indices of the next pieces count from zero again, and keeps the memory.
  const auto submitCuts = [&] {
    Submit(texture, cutVertices_, cutIndices_);
    cutVertices_.clear();
    cutIndices_.clear();
  };
  // One or two indices left over make no triangle and are dropped: of 8, 6 are used.
  const std::size_t end = indices.size() - indices.size() % 3;
  for (std::size_t first = 0; first < end; first += 3) {
    const std::array ids{indices[first], indices[first + 1], indices[first + 2]};
    const Triangle triangle{&vertices[ids[0]], &vertices[ids[1]], &vertices[ids[2]]};
    const int pieces = PiecesForSoftware(triangle, reach);
    if (pieces == 1) {
      // Pending pieces come before this triangle in the list, so they go out before its run can.
      // Pieces are thus never pending while a run has triangles in it.
      if (!cutIndices_.empty()) submitCuts();
      continue;
    }
    // Ends the run before this triangle, and starts the next one after it. With A and B whole, C
    // cut and D whole, A and B go out here at C, C's pieces at D, and D after the loop. A triangle
    // off the screen or beyond reach ends the run too, but adds no pieces.
    Submit(texture, vertices, indices.subspan(run, first - run));
    run = first + 3;
    if (pieces > 1) CutTriangle(triangle, ids, pieces, cutVertices_, cutIndices_);
    if (pieces == kBeyondReach && !std::exchange(warnedBeyondReach_, true)) {
      Logger::Warn("A triangle too far off the screen for the software renderer is left out");
    }
  }
  if (!cutIndices_.empty()) submitCuts();
  Submit(texture, vertices, indices.subspan(run, end - run));
}

void SaveScreenshot(const DrawList& list, glm::ivec2 size, const std::string& file) {
  // Must come before the video starts, which is when SDL picks its driver; the override also beats
  // a driver named in the environment.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const SdlVideo video;
  const auto window = Made(SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN), "make a hidden window");
  // SDL takes OpenGL where it can, and else its software renderer.
  const auto target = Made(SDL_CreateRenderer(window.get(), -1, 0), "make a renderer");
  // Declared last of the SDL objects it needs, so that its textures are destroyed before the
  // target, the window and the video.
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

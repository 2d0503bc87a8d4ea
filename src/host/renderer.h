// Submits draw lists to the graphics card, one call a batch, or a few where SDL's software renderer takes large
// triangles in pieces. A texture goes to the card when it is first drawn and leaves it when the engine's `Texture`
// dies.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "host/software_triangles.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mirvo {

class Renderer {
 public:
  /// The target must outlive the renderer.
  explicit Renderer(SDL_Renderer& target);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Clears the target and draws the list. A texture that can't be loaded is logged once, and its batches left out.
  void Draw(const DrawList& list);

 private:
  class Textures;

  void Submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  /// Gives SDL's software renderer large triangles in pieces that it can draw.
  void SubmitInSoftware(SDL_Texture* texture, const SoftwareReach& reach, std::span<const Vertex> vertices,
                        std::span<const int> indices);

  SDL_Renderer& target_;
  std::unique_ptr<Textures> textures_;
  bool software_ = false;
  bool warnedBeyondReach_ = false;
  /// For the software renderer: the list's vertices at whole pixels, and the pieces of the cut triangles, kept from
  /// frame to frame for their memory.
  std::vector<Vertex> wholeVertices_;
  std::vector<Vertex> cutVertices_;
  std::vector<int> cutIndices_;
};

/// Draws the list as the window would, without a display, and saves it as a PNG file. Throws when it can't.
void SaveScreenshot(const DrawList& list, glm::ivec2 size, const std::string& file);

}  // namespace mirvo

// Submits draw lists to the graphics card, one call a batch. A texture goes to the card when it is first drawn and
// leaves it when the engine's `Texture` dies.
#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace mirvo {

class Renderer {
 public:
  /// The target must outlive the renderer.
  explicit Renderer(SDL_Renderer& target);
  ~Renderer();

  /// Clears the target and draws the list. A texture that can't be loaded is logged once, and its batches left out.
  void Draw(const DrawList& list);

 private:
  class Textures;
  SDL_Renderer& target_;
  std::unique_ptr<Textures> textures_;
};

/// Draws the list as the window would, without a display, and saves it as a PNG file. Throws when it can't.
void SaveScreenshot(const DrawList& list, glm::ivec2 size, const std::string& file);

}  // namespace mirvo

// The desktop window, which plays a phone's screen. It can be given any shape; the game is shown in the middle of it,
// never wider than a tablet nor narrower than a tall phone, at the monitor's full density.
#pragma once

#include <string>

#include "host/renderer.h"
#include "host/sdl.h"

namespace mirvo {

class GameWindow {
 public:
  /// With a size of zero it fits the monitor. Throws when there is no display.
  GameWindow(const std::string& title, glm::ivec2 size);

  /// In pixels.
  glm::ivec2 ScreenSize() const;
  /// From a point of the window, as the mouse reports it, to pixels of the game's screen.
  Vec2 ToScreen(int x, int y) const;
  /// A window of that size in pixels, centred, or the whole monitor.
  void Resize(glm::ivec2 size, bool fullScreen);
  /// Frames a second of the monitor that the window is on.
  int RefreshRate() const;

  /// Waits for the display's next refresh, where the driver can.
  void Show(const DrawList& list);

 private:
  glm::ivec2 SizeInPixels() const;
  /// Pixels a point, as the mouse and SDL's window sizes count in points.
  Vec2 Density() const;
  /// The part of the window that the game is shown in.
  SDL_Rect Viewport() const;

  SdlVideo video_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> target_;
  Renderer renderer_;
};

}  // namespace mirvo

/*
 * Opens the window and its renderer, and fits the game's screen into whatever shape the window
 * has. Two units meet here: the mouse and SDL's window sizes count in points, drawing in pixels,
 * and `Density` converts between them. `Viewport` is worked out afresh from the current size at
 * each call, so drawing, the mouse and the reported screen size agree after a resize.
 */
#include "host/game_window.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "host/system.h"

namespace mirvo {
namespace {

constexpr float kWidestAspect = 3.0f / 4;
constexpr float kNarrowestAspect = 9.0f / 21;
/// Leaves room for the title bar.
constexpr float kShareOfMonitor = 0.9f;
constexpr glm::ivec2 kSmallestWindow{180, 320};
constexpr int kUsualRefreshRate = 60;

SdlVideo OpenDisplay() {
  // Left to choose, SDL would settle for a driver that shows nothing, and the game would run unseen.
  const bool wayland = !Environment("WAYLAND_DISPLAY").empty();
  // SDL tries the drivers in the order listed, so Wayland is the fallback when X11 can't start.
  // The driver hint has to be set before video starts, which is why the `SdlVideo` is made last.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return {};
}

glm::ivec2 SizeForMonitor() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return Canvas::kReferenceSize;
  // The smaller ratio decides for both sides, so the window keeps the reference shape and fits in
  // both directions. The half added below rounds to the nearest whole size.
  const Vec2 room = Vec2(usable.w, usable.h) * kShareOfMonitor / Canvas::kReferenceSize;
  return Canvas::kReferenceSize * std::min(room.x, room.y) + 0.5f;
}

SdlPtr<SDL_Window> OpenWindow(const std::string& title, glm::ivec2 size) {
  if (size.x == 0) size = SizeForMonitor();
  auto window = Made(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
                     "open a window");
  SDL_SetWindowMinimumSize(window.get(), kSmallestWindow.x, kSmallestWindow.y);
  return window;
}

}  // namespace

// The members are made in the order of their declaration, each needing the one before, and are
// destroyed in reverse.
GameWindow::GameWindow(const std::string& title, glm::ivec2 size)
    : video_(OpenDisplay()),
      window_(OpenWindow(title, size)),
      target_(Made(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC), "draw in the window")),
      renderer_(*target_) {
  // Only now, because SDL may have replaced the window with one that suits the renderer.
  SDL_ShowWindow(window_.get());
}

glm::ivec2 GameWindow::ScreenSize() const {
  const SDL_Rect viewport = Viewport();
  return {viewport.w, viewport.h};
}

Vec2 GameWindow::ToScreen(int x, int y) const {
  const SDL_Rect viewport = Viewport();
  // With a density of 2 and a viewport that starts at x = 100, a mouse at x = 80 becomes 60. A
  // point beside the game's screen gives a negative number or one past its size.
  return Vec2(x, y) * Density() - Vec2(viewport.x, viewport.y);
}

void GameWindow::Resize(glm::ivec2 size, bool fullScreen) {
  SDL_SetWindowFullscreen(window_.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (fullScreen) return;
  // SDL sizes a window in points, which are larger than pixels on a dense monitor.
  const glm::ivec2 wanted(Vec2(size) / Density() + 0.5f);
  // At a density of 2, a wish for 720x1280 pixels becomes 360x640 points. The smallest size
  // applies after the conversion, as it is in points too.
  const glm::ivec2 points{std::max(wanted.x, kSmallestWindow.x), std::max(wanted.y, kSmallestWindow.y)};
  SDL_SetWindowSize(window_.get(), points.x, points.y);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

int GameWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
  // The mode starts zeroed, so a failed query ends in the usual rate, as does a display that
  // reports none.
  return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate;
}

void GameWindow::Show(const DrawList& list) {
  const SDL_Rect viewport = Viewport();
  SDL_RenderSetViewport(target_.get(), &viewport);
  renderer_.Draw(list);
  SDL_RenderPresent(target_.get());
}

Vec2 GameWindow::Density() const {
  glm::ivec2 sizeInPoints;
  SDL_GetWindowSize(window_.get(), &sizeInPoints.x, &sizeInPoints.y);
  return Vec2(SizeInPixels()) / Vec2(sizeInPoints);
}

glm::ivec2 GameWindow::SizeInPixels() const {
  glm::ivec2 size;
  SDL_GetRendererOutputSize(target_.get(), &size.x, &size.y);
  return size;
}

SDL_Rect GameWindow::Viewport() const {
  const Vec2 window = SizeInPixels();
  // A window of 1920x1080 gives 810x1080 with its corner at (555, 0), as the height limits the
  // width. One of 400x1200 gives 400x934 with its corner at (0, 133).
  const glm::ivec2 size{std::ceil(std::min(window.x, window.y * kWidestAspect)),
                        std::ceil(std::min(window.y, window.x / kNarrowestAspect))};
  const glm::ivec2 corner = (glm::ivec2(window) - size) / 2;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace mirvo

// Ownership and error handling for SDL's C interface.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace mirvo {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Locale* locales) const { SDL_free(locales); }
  void operator()(char* text) const { SDL_free(text); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Says what could not be done, and SDL's reason.
class SdlError : public std::runtime_error {
 public:
  explicit SdlError(const std::string& attempt) : std::runtime_error("can't " + attempt + ": " + SDL_GetError()) {}
};

/// Owns what SDL made, or throws when it made nothing.
template <class T>
SdlPtr<T> Made(T* made, const std::string& attempt) {
  if (!made) throw SdlError(attempt);
  return SdlPtr<T>(made);
}

/// Keeps SDL's video running for as long as it lives.
class SdlVideo {
 public:
  SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("open the display");
  }
  ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace mirvo

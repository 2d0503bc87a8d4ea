// Loaded into the game by the start benchmark, before the game's own libraries: it notes when the game asks for its
// window, when it has a renderer for it, and when the first frame has gone to the screen, each on the monotonic clock
// in nanoseconds, and the processor time that it took to get there, in the file that MIRVO_FIRST_PRESENT_FILE names.
// Nothing else changes, so the game starts as it does for a player.
#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// The processor time of all the process's threads so far, user and system.
long long ProcessorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto nanoseconds = [](const timeval& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000 + static_cast<long long>(time.tv_usec) * 1'000;
  };
  return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

/// "window", "renderer", "processor" and last "present", once each.
void Note(const char* what, long long moment) {
  const char* file = std::getenv("MIRVO_FIRST_PRESENT_FILE");
  if (file == nullptr) return;
  if (std::FILE* out = std::fopen(file, "a")) {
    std::fprintf(out, "%s %lld\n", what, moment);
    std::fclose(out);
  }
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void* SDL_CreateWindow(const char* title, int x, int y, int width, int height, std::uint32_t flags) {
  static const auto create = Next<void* (*)(const char*, int, int, int, int, std::uint32_t)>("SDL_CreateWindow");
  static bool noted = false;
  if (!noted) Note("window", Now());
  noted = true;
  return create(title, x, y, width, height, flags);
}

extern "C" void* SDL_CreateRenderer(void* window, int index, std::uint32_t flags) {
  static const auto create = Next<void* (*)(void*, int, std::uint32_t)>("SDL_CreateRenderer");
  static bool noted = false;
  void* renderer = create(window, index, flags);
  if (!noted) Note("renderer", Now());
  noted = true;
  return renderer;
}

extern "C" void SDL_RenderPresent(void* renderer) {
  static const auto present = Next<void (*)(void*)>("SDL_RenderPresent");
  static bool noted = false;
  present(renderer);
  if (!noted) {
    const long long moment = Now();
    Note("processor", ProcessorTime());
    Note("present", moment);
  }
  noted = true;
}

/*
 * Finds clips under "Audio/" and keeps each with the time until which a repeat is refused.
 * GetAudioClip and Admit share one entry a name through Cached.
 */
#include "framework/audio/clip_cache.h"

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

constexpr double kRepeatGuardSeconds = 0.301;

struct CachedClip {
  AudioClip clip;
  /// In real time.
  double guardedUntil = 0;
};

CachedClip& Cached(std::string_view name) {
  auto& dClips = PerRun<StringMap<CachedClip>>();
  if (const auto found = dClips.find(name); found != dClips.end()) return found->second;

  // A failed search is stored too, so it isn't repeated.
  const AudioClip clip = AudioClip::Find(fmt::format("Audio/{}", name));
  if (!clip) Logger::Error("Can not find AudioClip:{}", name);
  return dClips.emplace(name, CachedClip{.clip = clip}).first->second;
}

}  // namespace

AudioClip ClipCache::GetAudioClip(std::string_view name) { return Cached(name).clip; }

std::optional<AudioClip> ClipCache::Admit(std::string_view name, bool nowPlay) {
  CachedClip& cached = Cached(name);
  if (nowPlay) return cached.clip;
  if (!Time::RealReached(cached.guardedUntil)) return std::nullopt;
  // A refused call doesn't extend the guard: after a play at 10.0, a request at 10.2 is dropped
  // and one at 10.4 plays.
  cached.guardedUntil = Time::RealNow() + kRepeatGuardSeconds;
  return cached.clip;
}

}  // namespace mirvo

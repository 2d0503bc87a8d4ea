// The clips by name, and the guard that keeps one of them from sounding twice in quick succession. A cascade asks for
// the same sound many times in a frame, so one look-up serves both.
#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace mirvo {

class ClipCache {
 public:
  /// Empty for a name that has no clip, which is logged the first time.
  static AudioClip GetAudioClip(std::string_view name);

  /// The clip, if it may be played now; that counts as a play. `nowPlay` goes round the guard and leaves it as it was.
  static std::optional<AudioClip> Admit(std::string_view name, bool nowPlay);
};

}  // namespace mirvo

// Sounds. The build bakes each tune into a file; an `AudioClip` names one by its resource path, "Audio/" + its title.
#pragma once

#include <string>
#include <string_view>

namespace mirvo {

struct AudioClipData {
  /// Ogg Vorbis at 44100 Hz, mono or stereo.
  std::string file;
  float seconds = 0;
};

/// A cheap handle to a sound, or to none. Sounds last for the run.
class AudioClip {
 public:
  AudioClip() = default;

  /// Empty when there is no such sound.
  static AudioClip Find(std::string_view path);

  explicit operator bool() const { return data_ != nullptr; }
  const AudioClipData& operator*() const { return *data_; }
  const AudioClipData* operator->() const { return data_; }
  bool operator==(const AudioClip&) const = default;

 private:
  explicit AudioClip(const AudioClipData* data) : data_(data) {}

  const AudioClipData* data_ = nullptr;
};

/// A resource path; the empty text is no sound.
void ParseField(std::string_view text, AudioClip& value);

}  // namespace mirvo

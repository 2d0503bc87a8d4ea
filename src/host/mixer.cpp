/*
 * Plays clips through SDL_mixer, decoding them on threads of their own. `Start` only books a voice
 * and, unless the file's sound is still held, begins to decode it. `Update` gives the voice a
 * channel once its sound is ready, so nothing is heard unless `Update` keeps being called; it also
 * drops voices that ended and long sounds that no voice uses. Until a voice has a channel, changes
 * to it are just stored, and take effect as it begins.
 */
#include "host/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <future>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/math.h"

namespace mirvo {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
/// A longer clip takes megabytes, and is decoded again when it is next played.
constexpr float kLongestKept = 4;

/// SDL_mixer's own decoder holds the audio lock while it works, which would stall the music and the main thread.
std::vector<short> Decode(const std::string& file) {
  const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> stream(
      stb_vorbis_open_filename(file.c_str(), nullptr, nullptr), stb_vorbis_close);
  if (!stream) return {};
  // The length counts samples per channel: one second at 44100 Hz needs 88200 shorts. The decoder
  // below is given the room in shorts.
  std::vector<short> samples(std::size_t{stb_vorbis_stream_length_in_samples(stream.get())} * kStereo);
  stb_vorbis_get_samples_short_interleaved(stream.get(), kStereo, samples.data(), static_cast<int>(samples.size()));
  return samples;
}

class Sound {
 public:
  // The explicit policy matters: a deferred task would never become ready under `wait_for`, and
  // `IsDecoding` would stay true for good.
  explicit Sound(const AudioClipData& clip)
      : clip_(clip), decoding_(std::async(std::launch::async, Decode, clip.file)) {}

  bool IsDecoding() const {
    return decoding_.valid() && decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
  bool IsWorthKeeping() const { return clip_.seconds <= kLongestKept; }

  /// Waits for the decoder. Null when the file was unreadable.
  Mix_Chunk* Chunk() {
    // `get` leaves the future invalid, so the samples are taken over, and a failure logged, only
    // once. The chunk points into `samples_`, which must stay unchanged while a channel plays it.
    if (decoding_.valid()) {
      samples_ = decoding_.get();
      if (samples_.empty()) Logger::Error("Can't decode {}", clip_.file);
      chunk_.abuf = reinterpret_cast<Uint8*>(samples_.data());
      chunk_.alen = static_cast<Uint32>(samples_.size() * sizeof(short));
    }
    return samples_.empty() ? nullptr : &chunk_;
  }

 private:
  AudioClipData clip_;
  std::future<std::vector<short>> decoding_;
  std::vector<short> samples_;
  Mix_Chunk chunk_{.volume = MIX_MAX_VOLUME};
};

class Mixer final : public AudioDevice {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() override {
    // Runs before the members are destroyed, so playback has ended by the time the samples are
    // freed.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice Start(const AudioClipData& clip, bool loop, float volume) override {
    std::shared_ptr<Sound>& sound = sounds_[clip.file];
    if (!sound) sound = std::make_shared<Sound>(clip);
    voices_[++lastVoice_] = {.sound = sound, .loop = loop, .volume = volume};
    return lastVoice_;
  }

  void SetVolume(Voice voice, float volume) override { Change(voice, &Playing::volume, volume); }
  void SetPaused(Voice voice, bool paused) override { Change(voice, &Playing::paused, paused); }

  void Stop(Voice voice) override {
    // The extracted node keeps the sound alive until the channel has been halted. A voice without
    // a channel is simply forgotten, and so never begins.
    const auto stopped = voices_.extract(voice);
    if (stopped && stopped.mapped().channel) Mix_HaltChannel(*stopped.mapped().channel);
  }

  void Suspend(bool suspended) override {
    suspended_ = suspended;
    for (const auto& [voice, playing] : voices_) Apply(playing);
  }

  void Update() override {
    std::erase_if(voices_, [](const auto& each) { return HasEnded(each.second); });
    for (auto& [voice, playing] : voices_) {
      if (playing.channel || playing.paused || suspended_ || playing.sound->IsDecoding()) continue;
      if (playing.sound->Chunk()) Begin(playing);
    }
    std::erase_if(sounds_, [](const auto& each) {
      const std::shared_ptr<Sound>& sound = each.second;
      // A count of 1 means that only this map holds the sound. One still decoding is left alone,
      // because destroying its future would block until the decoder is done.
      return sound.use_count() == 1 && !sound->IsWorthKeeping() && !sound->IsDecoding();
    });
  }

 private:
  struct Playing {
    std::shared_ptr<Sound> sound;
    bool loop = false;
    float volume = 1;
    bool paused = false;
    std::optional<int> channel;
  };

  static bool HasEnded(const Playing& playing) {
    // SDL_mixer counts a paused channel as playing, so a pause doesn't end a voice. Without a
    // channel, a voice ends only when its decoding has finished and given nothing.
    return playing.channel ? !Mix_Playing(*playing.channel) : !playing.sound->IsDecoding() && !playing.sound->Chunk();
  }

  template <class T>
  void Change(Voice voice, T Playing::*field, T value) {
    const auto found = voices_.find(voice);
    // A voice that has ended or was stopped is ignored, and SDL_mixer is called only when the
    // value really changes.
    if (found != voices_.end() && std::exchange(found->second.*field, value) != value) Apply(found->second);
  }

  void Apply(const Playing& playing) const {
    if (!playing.channel) return;
    // A volume of 0.5 becomes 64, as SDL_mixer's scale ends at 128.
    Mix_Volume(*playing.channel, static_cast<int>(std::lround(playing.volume * MIX_MAX_VOLUME)));
    playing.paused || suspended_ ? Mix_Pause(*playing.channel) : Mix_Resume(*playing.channel);
  }

  void Begin(Playing& playing) {
    playing.channel = FreeChannel();
    // The volume is set before the channel starts, so that the first buffer is not heard at that
    // of an earlier voice.
    Apply(playing);
    Mix_PlayChannel(*playing.channel, playing.sound->Chunk(), playing.loop ? -1 : 0);
  }

  /// By our own books: SDL_mixer would also offer the channel of a voice whose end we have not seen yet.
  int FreeChannel() const {
    // Finds the lowest number that no voice holds: with 0 and 2 taken, it is 1.
    int channel = 0;
    while (std::ranges::any_of(voices_, [&](const auto& each) { return each.second.channel == channel; })) ++channel;
    // An argument of -1 only asks for the count. With 8 channels, all taken, `channel` is 8 and
    // the count grows to 16.
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(2 * channel);
    return channel;
  }

  std::map<std::string, std::shared_ptr<Sound>> sounds_;
  std::map<Voice, Playing> voices_;
  Voice lastVoice_ = 0;
  bool suspended_ = false;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenMixer() {
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (started &&
      Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr, /*allowed_changes=*/0) == 0) {
    return std::make_shared<Mixer>();
  }
  Logger::Warn("Playing without sound: {}", SDL_GetError());
  // Without a `Mixer`, no destructor will do this.
  if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return nullptr;
}

}  // namespace mirvo

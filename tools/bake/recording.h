// Sound in memory, and the cuts and levelling that turn a rendered tune into a clip.
#pragma once

#include <string_view>
#include <vector>

namespace mirvo::bake {

class Recording {
 public:
  static constexpr int kRate = 44100;

  /// From interleaved 32-bit floats.
  explicit Recording(std::string_view stereo);

  void MixToMono();
  /// Cuts the silence from both ends of a mono recording.
  void Trim();
  /// Cuts at `seconds` and adds what rings on after that to the start, as it is heard when the tune repeats.
  void FoldIntoLoop(double seconds);
  /// Makes the loudest moment as loud as that of every other clip, plus `decibels`, short of clipping.
  void Level(float decibels);

  bool IsSilent() const;
  int Channels() const { return channels_; }
  std::string_view Bytes() const;

 private:
  float Peak() const;
  float LoudestMoment() const;

  std::vector<float> samples_;
  int channels_ = 2;
};

}  // namespace mirvo::bake

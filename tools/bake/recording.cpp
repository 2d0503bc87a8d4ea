/*
 * Edits a block of float samples in place, interleaved by channel. MixToMono has to come before
 * Trim, which takes every sample for a frame. Level scales by two measures, the highest single
 * sample and the loudest tenth of a second.
 */
#include "bake/recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mirvo::bake {
namespace {

// In decibels. Effects leave room for each other, since a cascade plays several at once.
constexpr float kLoudness = -17;
constexpr float kCeiling = -2;
constexpr float kSilence = -80;
constexpr float kQuietBelowPeak = -48;

constexpr std::size_t kMomentFrames = Recording::kRate / 10;
constexpr std::size_t kFadeFrames = Recording::kRate / 50;
constexpr std::size_t kLeadFrames = Recording::kRate / 1000;

float Amplitude(float decibels) { return std::pow(10.0f, decibels / 20); }

}  // namespace

// Sized in whole floats, so stray bytes at the end are dropped.
Recording::Recording(std::string_view stereo) : samples_(stereo.size() / sizeof(float)) {
  std::memcpy(samples_.data(), stereo.data(), Bytes().size());
}

void Recording::MixToMono() {
  const std::size_t frames = samples_.size() / 2;
  // Works in place because writing never gets ahead of reading: frame 3 reads samples 6 and 7 and
  // writes sample 3.
  for (std::size_t frame = 0; frame < frames; ++frame) {
    samples_[frame] = (samples_[2 * frame] + samples_[2 * frame + 1]) / 2;
  }
  samples_.resize(frames);
  channels_ = 1;
}

void Recording::Trim() {
  // Strictly greater, so that a recording of zeros has nothing audible and ends up empty.
  const auto audible = [least = Peak() * Amplitude(kQuietBelowPeak)](float sample) { return std::abs(sample) > least; };
  samples_.erase(std::find_if(samples_.rbegin(), samples_.rend(), audible).base(), samples_.end());
  const std::size_t first = std::ranges::find_if(samples_, audible) - samples_.begin();
  samples_.erase(samples_.begin(), samples_.begin() + (first - std::min(first, kLeadFrames)));

  const std::size_t fade = std::min(kFadeFrames, samples_.size() / 2);
  for (std::size_t back = 0; back < fade; ++back) samples_.rbegin()[back] *= static_cast<float>(back) / fade;
}

void Recording::FoldIntoLoop(double seconds) {
  // Whole frames, so that wrapping keeps left on left: two stereo seconds are 176400 samples, and
  // sample 176401 is added to sample 1. At least one frame, as the remainder needs a divisor.
  const std::size_t length = std::max(1l, std::lround(seconds * kRate)) * channels_;
  for (std::size_t index = length; index < samples_.size(); ++index) samples_[index % length] += samples_[index];
  samples_.resize(length);
}

// Needs a recording that is not silent, since it divides by the peak. `even` is capped before
// `decibels` counts, so a clip that can't reach the common loudness still gets quieter by the full
// amount when asked; the second cap holds back a boost.
void Recording::Level(float decibels) {
  const float limit = Amplitude(kCeiling) / Peak();
  const float even = std::min(Amplitude(kLoudness) / LoudestMoment(), limit);
  const float gain = std::min(even * Amplitude(decibels), limit);
  for (float& sample : samples_) sample *= gain;
}

bool Recording::IsSilent() const { return Peak() < Amplitude(kSilence); }

std::string_view Recording::Bytes() const {
  return {reinterpret_cast<const char*>(samples_.data()), samples_.size() * sizeof(float)};
}

float Recording::Peak() const {
  float peak = 0;
  for (const float sample : samples_) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The root mean square of the loudest window, from a running sum that drops samples as they leave.
// A clip shorter than the window is still divided by all of it, and so counts as quieter.
float Recording::LoudestMoment() const {
  const std::size_t window = kMomentFrames * channels_;
  double energy = 0, most = 0;
  for (std::size_t index = 0; index < samples_.size(); ++index) {
    energy += samples_[index] * samples_[index];
    if (index >= window) energy -= samples_[index - window] * samples_[index - window];
    most = std::max(most, energy);
  }
  return static_cast<float>(std::sqrt(most / window));
}

}  // namespace mirvo::bake

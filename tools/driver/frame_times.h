// Measures the processor time of frames, for the driver's `stats` and the benchmarks. It counts the calling thread's
// own time, so a busy machine and waits for the disk or the network leave the figures alone.
#pragma once

#include <vector>

namespace mirvo {

class FrameTimes {
 public:
  template <class F>
  void Measure(F&& frame) {
    const double start = ThreadMilliseconds();
    frame();
    milliseconds_.push_back(ThreadMilliseconds() - start);
  }

  int Count() const { return static_cast<int>(milliseconds_.size()); }
  /// Of the frame measured last; 0 without frames.
  double Last() const { return milliseconds_.empty() ? 0 : milliseconds_.back(); }

  // In milliseconds; 0 without frames.
  double Mean() const;
  /// The time that this many frames in a hundred stayed within.
  double Percentile(int percent) const;
  double Max() const { return Percentile(100); }

 private:
  static double ThreadMilliseconds();

  std::vector<double> milliseconds_;
};

}  // namespace mirvo

/*
 * Averages and ranks the frame times collected so far, and reads the processor clock of the
 * calling thread that they are measured with.
 */
#include "driver/frame_times.h"

#include <algorithm>
#include <ctime>
#include <numeric>

namespace mirvo {

double FrameTimes::Mean() const {
  return milliseconds_.empty() ? 0 : std::reduce(milliseconds_.begin(), milliseconds_.end()) / Count();
}

double FrameTimes::Percentile(int percent) const {
  if (milliseconds_.empty()) return 0;
  std::vector<double> times = milliseconds_;
  // Counted from zero: of 200 times, the 99th percentile is at (19800 - 1) / 100 = 197, the 198th
  // smallest.
  const auto rank = times.begin() + (std::ssize(times) * percent - 1) / 100;
  std::ranges::nth_element(times, rank);
  return *rank;
}

double FrameTimes::ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace mirvo

#include "bake/midi.h"

#include <algorithm>
#include <map>

namespace mirvo::bake {
namespace {

constexpr int kMetaEvent = 0xff, kTempoEvent = 0x51, kSystemExclusive = 0xf0;
constexpr int kProgramChange = 0xc0, kPitchBend = 0xe0;
constexpr int kUsualTempo = 500'000;

/// Throws when it is asked for more than there is.
struct Reader {
  std::string_view left;

  std::string_view Take(std::size_t count) {
    const std::string_view taken = left.substr(0, count);
    left = left.substr(count);
    return taken;
  }

  int Fixed(std::size_t count) {
    int number = 0;
    for (const unsigned char byte : Take(count)) number = number << 8 | byte;
    return number;
  }

  int Variable() {
    for (int number = 0;;) {
      const int byte = Fixed(1);
      number = number << 7 | (byte & 0x7f);
      if (byte < 0x80) return number;
    }
  }

  Reader Chunk() {
    Take(4);
    return {Take(Fixed(4))};
  }
};

/// Answers the track's last tick, and notes its tempos (microseconds a quarter note) by tick. abc2midi gives every
/// event its status byte.
int ReadTrack(Reader track, std::map<int, int>& tempos) {
  int tick = 0;
  while (!track.left.empty()) {
    tick += track.Variable();
    const int status = track.Fixed(1);
    if (status < kSystemExclusive) {
      track.Take(status >= kProgramChange && status < kPitchBend ? 1 : 2);
      continue;
    }
    const bool isTempo = status == kMetaEvent && track.Fixed(1) == kTempoEvent;
    Reader data{track.Take(track.Variable())};
    if (isTempo) tempos[tick] = data.Fixed(3);
  }
  return tick;
}

}  // namespace

double MusicalSeconds(std::string_view midi) {
  Reader file{midi};
  Reader header = file.Chunk();
  header.Take(4);
  const int ticksPerQuarter = header.Fixed(2);

  std::map<int, int> tempos{{0, kUsualTempo}};
  int end = ReadTrack(file.Chunk(), tempos);
  // The first of several tracks holds only the tempos, and overshoots the music when they change.
  if (!file.left.empty()) end = 0;
  while (!file.left.empty()) end = std::max(end, ReadTrack(file.Chunk(), tempos));
  // abc2midi ends a track a few ticks late.
  end -= end % (ticksPerQuarter / 8);

  double microseconds = 0;
  for (auto change = tempos.rbegin(); change != tempos.rend(); ++change) {
    const int start = std::min(change->first, end);
    microseconds += static_cast<double>(end - start) * change->second / ticksPerQuarter;
    end = start;
  }
  return microseconds / 1e6;
}

}  // namespace mirvo::bake

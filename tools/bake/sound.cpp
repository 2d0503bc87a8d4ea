/*
 * Turns ABC tunes into Ogg clips that are named by a key of their own text. BakeSound reads every
 * tune and checks its name before it renders any, runs the renders in parallel, then records the
 * clips in the order of the tunes. A render goes from ABC to MIDI to raw float samples, which a
 * Recording edits in memory before sox encodes them. The directives are part of the keyed text, so
 * a changed gain or loop gives a new file name.
 */
#include "bake/sound.h"

#include <fmt/core.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cmath>

#include "bake/midi.h"
#include "bake/recording.h"
#include "engine/core/strings.h"

namespace mirvo::bake {
namespace {

struct Tune {
  Place place;
  std::string name;
  /// From its "X:" line on.
  std::string abc;
  bool loop = false;
  float gain = 0;
};

void ReadDirective(const std::vector<std::string_view>& words, const Place& place, Tune& tune) {
  const auto gain = words.size() == 3 && words[1] == "gain" ? ParseNumber<float>(words[2]) : std::nullopt;
  // Infinity and NaN end in the failure below. Of several gains in a tune the last one counts.
  if (gain && std::isfinite(*gain)) {
    tune.gain = *gain;
  } else if (words.size() == 2 && words[1] == "loop") {
    tune.loop = true;
  } else {
    place.Fail(R"(expected "%%bake loop" or "%%bake gain DECIBELS")");
  }
}

void ReadTunes(const fs::path& file, std::vector<Tune>& tunes) {
  const std::string text = ReadFile(file);
  Place place{file, 0};
  // Points into `tunes`, which may move its elements as it grows, so it is set anew with each tune
  // that is added.
  Tune* tune = nullptr;
  for (const std::string_view line : Split(text, '\n')) {
    ++place.line;
    if (line.starts_with("X:")) tune = &tunes.emplace_back(Tune{.place = place});
    if (Trim(line).empty()) tune = nullptr;
    if (!tune) {
      // abc2midi would skip it without a word.
      const bool comment = Trim(line).empty() || (line.starts_with('%') && !line.starts_with("%%"));
      if (!comment) place.Fail("this is outside any tune: a tune begins at X: and ends at an empty line");
      continue;
    }
    tune->abc.append(line) += '\n';
    if (line.starts_with("T:") && tune->name.empty()) tune->name = Trim(line.substr(2));
    if (line.starts_with("%%bake")) ReadDirective(Words(line), place, *tune);
  }
}

/// abc2midi succeeds whatever it finds, and only prints "Error in line-char 4-17 : what". Its warnings are mostly of
/// bars and voices of the wrong length, which spoil a loop but not an effect.
void FailOnComplaint(const Tune& tune, std::string_view report) {
  for (const std::string_view line : Split(report, '\n')) {
    if (!line.starts_with("Error") && !(tune.loop && line.starts_with("Warning"))) continue;
    const std::vector<std::string_view> words = Words(line);
    const int lineInTune = words.size() > 3 ? ParseNumber<int>(Split(words[3], '-').front()).value_or(1) : 1;
    const std::string_view what = Trim(line.substr(line.find(':') + 1));
    Place{tune.place.file, tune.place.line + lineInTune - 1}.Fail(std::string(what));
  }
}

void Render(const Tune& tune, const fs::path& ogg) {
  const auto beside = [&ogg](const char* extension) { return fs::path(ogg).replace_extension(extension); };
  const fs::path abc = beside(".abc"), midi = beside(".mid"), raw = beside(".raw");
  const std::string rate = std::to_string(Recording::kRate);

  WriteFile(abc, tune.abc);
  FailOnComplaint(tune, RunProgram({"abc2midi", abc, "-o", midi}));
  if (!fs::exists(midi)) tune.place.Fail("the tune has no music; its header must end with K:");
  // The empty command file keeps the user's own settings out.
  RunProgram({"fluidsynth", "-niq", "-f", "/dev/null", "-r", rate, "-T", "raw", "-O", "float", "-F", raw,
              MIRVO_SOUND_FONT, midi});

  Recording recording(ReadFile(raw));
  if (recording.IsSilent()) tune.place.Fail("the tune is silent");
  if (tune.loop) {
    recording.FoldIntoLoop(MusicalSeconds(ReadFile(midi)));
  } else {
    recording.MixToMono();
    recording.Trim();
  }
  recording.Level(tune.gain);
  // The edited samples replace those of fluidsynth. Their channels are counted only now, since an
  // effect has been mixed to mono.
  WriteFile(raw, recording.Bytes());
  // -R makes the file the same every time.
  RunProgram({"sox", "-R", "-t", "f32", "-r", rate, "-c", std::to_string(recording.Channels()), raw, "-C", "5", ogg});
}

float SecondsOf(const fs::path& ogg) {
  stb_vorbis* const stream = stb_vorbis_open_filename(ogg.c_str(), nullptr, nullptr);
  if (!stream) throw std::runtime_error("Can't decode " + ogg.string());
  const float seconds = stb_vorbis_stream_length_in_seconds(stream);
  stb_vorbis_close(stream);
  return seconds;
}

void WriteClip(const Tune& tune, const fs::path& file, const Cache& cache) {
  // WriteFile makes the clip appear whole, which matters because BakeSound takes a file that
  // exists for a finished one.
  WriteFile(file, ReadFile(cache.Get(file.filename(), [&](const fs::path& ogg) { Render(tune, ogg); })));
}

}  // namespace

void BakeSound(const fs::path& audioFolder, const Cache& cache, Output& output) {
  std::vector<Tune> tunes;
  for (const fs::path& file : FindFiles(audioFolder, ".abc")) ReadTunes(file, tunes);

  const auto fileOf = [&output](const Tune& tune) { return output.Keep(KeyOf(tune.abc) + ".ogg"); };
  std::vector<std::function<void()>> jobs;
  for (const Tune& tune : tunes) {
    if (tune.name.empty()) tune.place.Fail("a tune needs a T: line, which is its clip's name");
    output.Claim("Audio/" + tune.name, tune.place);
    // The job holds `tune` by reference, so `tunes` must stay as it is until the jobs have ended;
    // the path is the job's own copy.
    if (!fs::exists(fileOf(tune))) jobs.emplace_back([&, file = fileOf(tune)] { WriteClip(tune, file, cache); });
  }
  RunInParallel(jobs);

  for (const Tune& tune : tunes) {
    const fs::path file = fileOf(tune);
    // The length is read from the file itself, so a clip that needed no render this time is
    // measured too.
    output.Record(fmt::format("clip\tAudio/{}\t{}\t{}", tune.name, file.filename().string(), SecondsOf(file)));
  }
}

}  // namespace mirvo::bake

/*
 * Finds sounds by path in a table filled from the manifest's "clip" records and kept through
 * `PerRun`.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/manifest.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

struct Clips {
  Clips() {
    detail::ReadManifest([this](detail::ManifestRecord& record) {
      if (record.Kind() != "clip") return;
      const std::string path(record.Text());
      byPath[path] = {.file = record.File(), .seconds = record.Number()};
    });
  }

  StringMap<AudioClipData> byPath;
};

}  // namespace

AudioClip AudioClip::Find(std::string_view path) {
  const StringMap<AudioClipData>& clips = PerRun<Clips>().byPath;
  const auto found = clips.find(path);
  // The handle keeps the address of the table's entry, so entries must not move or go while
  // handles are in use.
  return found == clips.end() ? AudioClip{} : AudioClip(&found->second);
}

void ParseField(std::string_view text, AudioClip& value) {
  value = AudioClip::Find(text);
  // An unknown path is an error here, whereas `Find` quietly answers an empty handle.
  if (!value && !text.empty()) ThrowBadField(text, "the path of a sound");
}

}  // namespace mirvo

// A load that takes its time: it is done in the frame after it was asked for, on every machine alike, so that a replay
// never depends on the speed of a disk.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"

namespace mirvo {

/// Whatever a resource path names: nothing, or the first of these kinds that has the path.
using Asset = std::variant<std::monostate, Template, Sprite, AudioClip, std::string>;

/// A broken template is logged, and counts as nothing.
Asset LoadAsset(std::string_view path);

class ResourceRequest {
 public:
  explicit ResourceRequest(std::string path);

  bool IsDone() const;
  /// From 0 to 1.
  float Progress() const { return IsDone() ? 1 : 0; }
  /// Nothing until the request is done.
  Asset Result() const { return IsDone() ? LoadAsset(path_) : Asset{}; }

 private:
  std::string path_;
  std::int64_t startFrame_;
};

}  // namespace mirvo

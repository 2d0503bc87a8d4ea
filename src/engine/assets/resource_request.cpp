/*
 * Resolves a path to an asset by trying each kind in turn, and times requests by frame number.
 */
#include "engine/assets/resource_request.h"

#include "engine/assets/resources.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"

namespace mirvo {

Asset LoadAsset(std::string_view path) {
  // A broken template ends the search with nothing; a sprite of the same path is not tried.
  if (const Template found = Template::Find(path)) return Guarded([&] { found.Prototype(); }) ? found : Asset{};
  if (const Sprite sprite = Sprite::Find(path)) return sprite;
  if (const AudioClip clip = AudioClip::Find(path)) return clip;
  if (std::optional<std::string> text = Resources::ReadText(path)) return std::move(*text);
  return {};
}

ResourceRequest::ResourceRequest(std::string path) : path_(std::move(path)), startFrame_(Time::Frame()) {}

// Asked for in frame 10, it is done from frame 11.
bool ResourceRequest::IsDone() const { return Time::Frame() > startFrame_; }

}  // namespace mirvo

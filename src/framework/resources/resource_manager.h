// Loads the game's packaged resources by their path without extension, at once or over the next frames.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/resource_request.h"
#include "engine/core/enum.h"

namespace mirvo {

MIRVO_ENUM(ResLoadLocation, Resource, Streaming, Persistent, Catch);

struct LoadState {
  static const LoadState CompleteState;

  bool isDone = false;
  /// From 0 to 1.
  float progress = 0;
};

inline constexpr LoadState LoadState::CompleteState{.isDone = true, .progress = 1};

/// Called once a frame while the load lasts. Only the last call, whose state is done, has the asset.
using LoadCallBack = Callback<const LoadState&, const Asset&>;

class ResourceManager {
 public:
  static constexpr ResLoadLocation m_gameLoadType = ResLoadLocation::Resource;

  static Asset Load(std::string_view path) { return LoadAsset(path); }

  /// A `Template`, `Sprite` or `AudioClip`, which is empty when the path names none of that kind.
  template <class T>
  static T Load(std::string_view path) {
    return T::Find(path);
  }

  /// Throws when there is no such text.
  static std::string ReadTextFile(std::string_view textName);

  static void LoadAsync(std::string path, LoadCallBack callBack);

  /// Does nothing: what is loaded lasts for the run.
  static void UnLoad(std::string_view /*name*/) {}

  static constexpr ResLoadLocation GetLoadType(ResLoadLocation loadType) {
    return m_gameLoadType == ResLoadLocation::Resource ? m_gameLoadType : loadType;
  }
};

}  // namespace mirvo

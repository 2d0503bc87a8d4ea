// The mascot in the top bar, whose mood follows the moves left and the level's outcome. Each state is a clip of its
// skeleton, which either loops or leads on to another state.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace mirvo {

class Skeleton;

class GameSceneRole : public Component {
 public:
  static inline Ref<GameSceneRole> Instance;
  /// With this many moves left, or fewer, the mascot frets.
  static constexpr int kWorryMoves = 3;

  /// Asks for a state. An idle is never the one named `oldName`.
  void PlayAnim(std::string_view name, std::string_view oldName);

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;

  void Play(std::string_view clip);
  void OnClipEnd(std::string_view clip);

  Ref<Skeleton> roleAnimation;
};

}  // namespace mirvo

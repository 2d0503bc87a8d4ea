// What the pet wears. It keeps the pieces that have been put on in a skin of its own, and has the skeleton show that.
#pragma once

#include "engine/skeleton/skeleton.h"

namespace mirvo {

class PetVisualsComponent : public Component {
 public:
  /// Puts a piece on, in place of whatever that slot showed under that name.
  void Maozi(int slotIndex, std::string_view attachmentName, const Attachment& attachment);
  /// Joins the body and the clothes into one skin. Their pictures are baked into one atlas, so none has to be moved.
  void OptimizeSkin();

  void Describe(Schema& schema) override;

 private:
  void Awake() override;

  Ref<Skeleton> skeletonAnimation;
  /// What the pet wears to begin with.
  std::string templateSkinName;
  Skin equipsSkin;
};

}  // namespace mirvo

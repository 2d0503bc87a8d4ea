/*
 * Collects the worn pieces in equipsSkin, which Awake fills from the starting outfit and Maozi
 * changes piece by piece, handing it to the skeleton after each change. OptimizeSkin shows a
 * joined skin but leaves equipsSkin alone, so a piece put on later still builds on the clothes.
 */
#include "profile/pet/pet_visuals_component.h"

#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton_data.h"

namespace mirvo {

MIRVO_COMPONENT(PetVisualsComponent);

void PetVisualsComponent::Describe(Schema& schema) { MIRVO_FIELDS(skeletonAnimation, templateSkinName); }

void PetVisualsComponent::Awake() {
  equipsSkin.name = "Pet";
  if (const Skin* outfit = skeletonAnimation->Data().FindSkin(templateSkinName)) equipsSkin.Add(*outfit);
  skeletonAnimation->SetSkin(equipsSkin);
}

void PetVisualsComponent::Maozi(int slotIndex, std::string_view attachmentName, const Attachment& attachment) {
  equipsSkin.Set(slotIndex, attachmentName, attachment);
  skeletonAnimation->SetSkin(equipsSkin);
}

void PetVisualsComponent::OptimizeSkin() {
  Skin collectedSkin = skeletonAnimation->Data().DefaultSkin();
  collectedSkin.name = "Repacked skin";
  collectedSkin.Add(equipsSkin);
  skeletonAnimation->SetSkin(std::move(collectedSkin));
}

}  // namespace mirvo

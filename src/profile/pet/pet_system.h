// The pet: a figure that idles, eats, reacts to a touch and tries clothes on. Only the buttons of its template drive
// it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/enum.h"
#include "profile/pet/pet_visuals_component.h"

namespace mirvo {

/// Hat, nose, accessory, left sleeve, right sleeve, right leg, garment and collar.
MIRVO_ENUM(ClothesType, maozi, bizi, shipin, zuoshou_yixiu, youshou_yixiu, youtui, yifu, yiling);

/// A piece of clothing, on the button that puts it on. That button stands below the `PetSystem`.
class PetAsset : public Component {
 public:
  ClothesType clothesType = ClothesType::maozi;
  Sprite sprite;
  std::string description;

  void Describe(Schema& schema) override;

 private:
  void OnClickWear();
};

class PetSystem : public Component {
 public:
  /// Where clothes of one type go: they take the place of that attachment of that skin.
  struct EquipHook {
    ClothesType type = ClothesType::maozi;
    std::string slot, templateSkin, templateAttachment;
  };

  void EatFood();
  void TouchPet();
  /// A piece that no hook fits is logged and left off.
  void Clothes(const PetAsset& asset);
  void Done() { target->OptimizeSkin(); }

  void Describe(Schema& schema) override;

 private:
  void Start() override;
  void OnClipEnd(std::string_view clip);
  std::optional<Attachment> GenerateAttachmentFromEquipAsset(const PetAsset& asset, int slotIndex,
                                                             const EquipHook& hook) const;

  Ref<Skeleton> skeletonAnimation;
  std::vector<EquipHook> equippables;
  Ref<PetVisualsComponent> target;
  bool isEatFood = false;
  bool isTouch = false;
};

/// The four fields in their order, between blanks.
void ParseField(std::string_view text, PetSystem::EquipHook& hook);

}  // namespace mirvo

/*
 * Plays the pet's clips and fits clothes to its skeleton. Eating and touching each start a clip
 * behind a flag that ignores repeats until a clip ends, when OnClipEnd clears both flags and goes
 * back to idling. A clothes button finds the PetSystem above it and hands itself to Clothes, which
 * picks the hook for its type, builds an attachment after the hook's template and passes it to
 * target to be worn.
 */
#include "profile/pet/pet_system.h"

#include <array>

#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton_data.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr std::string_view kIdleClip = "daiji", kEatClip = "weishi";
/// With its ears, its tail or its chest.
constexpr std::array kTouchClips{"erbu", "weibu", "xiongbu"};

}  // namespace

MIRVO_COMPONENT(PetAsset);
MIRVO_COMPONENT(PetSystem);

void ParseField(std::string_view text, PetSystem::EquipHook& hook) {
  const std::vector<std::string_view> words = Words(text);
  // The words are told apart by position alone, so a skin name with a blank in it would make five
  // words and be rejected.
  if (words.size() != 4) ThrowBadField(text, "a type, a slot, a skin and an attachment");
  ParseField(words[0], hook.type);
  hook.slot = words[1];
  hook.templateSkin = words[2];
  hook.templateAttachment = words[3];
}

void PetAsset::Describe(Schema& schema) {
  MIRVO_FIELDS(clothesType, sprite, description);
  MIRVO_HANDLERS(OnClickWear);
}

void PetAsset::OnClickWear() { object->GetInParents<PetSystem>()->Clothes(*this); }

void PetSystem::Describe(Schema& schema) {
  MIRVO_FIELDS(skeletonAnimation, equippables, target);
  MIRVO_HANDLERS(EatFood, TouchPet, Done);
}

// Without this the flags would stay set after their first use, and the pet would eat once and
// react once.
void PetSystem::Start() { skeletonAnimation->onComplete.Add({this, &PetSystem::OnClipEnd}); }

void PetSystem::OnClipEnd(std::string_view clip) {
  // Whichever clip it was: a meal that a touch cut short never reaches its own end.
  isTouch = isEatFood = false;
  if (clip != kIdleClip) skeletonAnimation->Play(kIdleClip, /*loop=*/true);
}

void PetSystem::EatFood() {
  // Sets the flag and learns its old value in one step. Each action has its own flag, so a touch
  // can cut a meal short and a meal a touch.
  if (std::exchange(isEatFood, true)) return;
  skeletonAnimation->Play(kEatClip);
}

void PetSystem::TouchPet() {
  if (std::exchange(isTouch, true)) return;
  skeletonAnimation->Play(Random::Decoration().Pick(kTouchClips));
  // Counted only for a touch that starts a clip: three quick taps during one clip add 1.
  UserData::Instance->AddTaskNumByType(PetTask::PetTouched, 1);
}

void PetSystem::Clothes(const PetAsset& asset) {
  const auto hook = std::ranges::find(equippables, asset.clothesType, &EquipHook::type);
  // A missing hook, slot or pattern is passed down as an empty value, so the one check on the
  // attachment catches all three.
  const auto slot = hook == equippables.end() ? std::nullopt : skeletonAnimation->Data().FindSlot(hook->slot);
  const auto attachment = slot ? GenerateAttachmentFromEquipAsset(asset, *slot, *hook) : std::nullopt;
  if (!attachment) return Logger::Error("The pet has no place for \"{}\"", asset.description);
  target->Maozi(*slot, hook->templateAttachment, *attachment);
}

std::optional<Attachment> PetSystem::GenerateAttachmentFromEquipAsset(const PetAsset& asset, int slotIndex,
                                                                      const EquipHook& hook) const {
  const Skin* skin = skeletonAnimation->Data().FindSkin(hook.templateSkin);
  const Attachment* pattern = skin ? skin->Find(slotIndex, hook.templateAttachment) : nullptr;
  if (!pattern) return std::nullopt;
  // The new picture takes over the pattern's place, so it sits where the template's piece did.
  return Attachment{asset.sprite, pattern->place};
}

}  // namespace mirvo

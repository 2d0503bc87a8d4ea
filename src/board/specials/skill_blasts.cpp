// The effects that take a square: wrapped and square candies, their pairs, and the rings of two colour bombs.
//
// Most of them fire twice. The first time the special is in `Remove`, and afterwards waits in `ShakeRemove`; once the
// board has settled it fires again, wherever it has fallen to.
#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/pieces/candy_obj.h"
#include "board/rules/remove_manage.h"
#include "board/specials/skill_manage.h"
#include "board/specials/strike.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

constexpr float kFuse = SkillManage::skillDelayTime_T;

// How many cells a square reaches from its centre.
constexpr int kSmall = 1;
constexpr int kLarge = 2;

/// One of the four small blasts of two wrapped candies, which together cover the large square.
struct Burst {
  OrientationType corner;
  float start;
};

constexpr Burst kBursts[] = {{OrientationType::LeftUp, 0},
                             {OrientationType::RightDown, 0.15f},
                             {OrientationType::RightUp, 0.3f},
                             {OrientationType::LeftDown, 0.45f}};

/// Enough rings to cross the largest board.
constexpr int kRingCount = DataManage::kMaxSide;
constexpr float kRingInterval = 0.1f;

void TakeSquare(Ref<Candy> special, int reach, SkillType kind, float delay) {
  Strike::By(special, kind).TakeAll(special->GetRound(/*equalType=*/false, reach), delay);
}

void Boom(AudioKey sound) {
  PlaySound(sound);
  ShakeCamera();
}

void SmallBlast(Ref<Candy> special, SkillType kind) {
  TakeSquare(special, kSmall, kind, kFuse);
  Board().SetDelayTime(kFuse);
  AsObj(special).PlaySkillTAnim();
  EffectManage::Instance->PlaySkillEffT(special->row, special->col, special->candyType);
}

/// The end of a pair. Its push wave keeps the board busy for longer than the delay.
void LargeBlast(Ref<Candy> carrier, float delay) {
  TakeSquare(carrier, kLarge, SkillType::SkillT, delay);
  EffectManage::Instance->PlayBoomAnim2(carrier, kFuse);
  Spend(carrier, delay);
  AsObj(carrier).PlaySkillTAnim();
  EffectManage::Instance->PlaySkillEffT2(carrier->row, carrier->col, carrier->candyType);
  Boom(AudioKey::wrapped_explosion5);
}

void AwaitSecondBlast(Ref<Candy> special) {
  special->CCShake();
  special->SetState(CandyState::ShakeRemove);
}

/// `Remove` for the first firing and `ShakeRemove` for the second. A won level goes straight to the second.
CandyState BeginStage(Ref<Candy> special) {
  if (IsLevelWon()) special->SetState(CandyState::ShakeRemove);
  return special->state;
}

}  // namespace

void SkillManage::UseSkillT(Ref<Candy> candy) {
  if (RemoveManage::AffectD(candy)) candy->isAffectD = true;
  // A wrapped candy also hits what has already been hit in this pass.
  for (const Ref<Candy>& item : candy->GetRound(/*equalType=*/false, kSmall)) {
    if (Strike::CanTake(item)) item->isLock = false;
  }
  SmallBlast(candy, SkillType::SkillT);

  switch (BeginStage(candy)) {
    case CandyState::Remove:
      AwaitSecondBlast(candy);
      EffectManage::Instance->PlayTShakeEff(candy);
      break;
    case CandyState::ShakeRemove: Spend(candy, kFuse); break;
    default: return;
  }
  candy->removeBySkil = SkillType::SkillT;
  Boom(AudioKey::wrapped_explosion3);
}

void SkillManage::UseSkillF(Ref<Candy> candy) {
  const CandyState stage = BeginStage(candy);
  if (stage == CandyState::Remove) {
    AwaitSecondBlast(candy);
    EffectManage::Instance->PlayFShakeEff(candy);
  } else if (stage == CandyState::ShakeRemove) {
    SmallBlast(candy, SkillType::SkillF);
    candy->removeBySkil = SkillType::SkillF;
    Spend(candy, kFuse);
    Boom(AudioKey::wrapped_explosion3);
  }
}

void SkillManage::UseSkillFT(Ref<Candy> candy) {
  const CandyState stage = BeginStage(candy);
  if (stage == CandyState::Remove) {
    SmallBlast(candy, SkillType::SkillT);
    candy->SetSkillSprite();
    AwaitSecondBlast(candy);
    EffectManage::Instance->PlayTShakeEff(candy);
    Boom(AudioKey::wrapped_explosion3);
  } else if (stage == CandyState::ShakeRemove) {
    LargeBlast(candy, kFuse);
  }
}

void SkillManage::UseSkillTT(Ref<Candy> candy) {
  if (BeginStage(candy) != CandyState::Remove) return LargeBlast(candy, kFuse);

  EffectManage::Instance->PlayBoomAnim2(candy, kFuse);
  const Strike strike = Strike::By(candy, SkillType::SkillT);
  for (const Burst& burst : kBursts) {
    const Cell centre = candy->GetCell() + Step(burst.corner);
    strike.TakeAll(Board().GetRound(centre.row, centre.col, kSmall), burst.start + kFuse);
    Board().SetDelayTime(burst.start);

    const auto show = [centre, type = candy->candyType] {
      EffectManage::Instance->PlaySkillEffT(centre.row, centre.col, type);
      ShakeCamera();
    };
    if (burst.start == 0) {
      show();
    } else {
      Later(burst.start, [show] {
        show();
        PlaySound(AudioKey::wrapped_explosion3);
      });
    }
  }
  AwaitSecondBlast(candy);
  AsObj(candy).PlaySkillTAnim();
  EffectManage::Instance->PlayTShakeEff(candy);
}

void SkillManage::UseSkillFF(Ref<Candy> candy) { LargeBlast(candy, 0); }

void SkillManage::UseSkillCF(Ref<Candy> candy) {
  TakeSquare(candy, kSmall, SkillType::SkillF, kFuse);
  EffectManage::Instance->PlaySkillEffT(candy->row, candy->col, candy->candyType);
  Boom(AudioKey::magic_blast);
  Spend(candy, 0);
}

void SkillManage::UseSkillCC(Ref<Candy> candy) {
  const Strike strike = Strike::By(candy, std::nullopt);
  // Each square finds the smaller ones busy, and so takes only its ring.
  for (int ring = 1; ring <= kRingCount; ++ring) {
    const float delay = static_cast<float>(ring) * kRingInterval;
    strike.TakeAll(candy->GetRound2(candy->removeTypeByCC, /*equalType=*/false, ring), delay);
  }
  ccCameraShakerIndex = 1;
  PlayCCCameraShaker();
  Spend(candy, 0);
}

void SkillManage::PlayCCCameraShaker() {
  ShakeCamera();
  if (ccCameraShakerIndex >= kRingCount) return;
  ++ccCameraShakerIndex;
  Later(kRingInterval, [] { Instance->PlayCCCameraShaker(); });
}

}  // namespace mirvo

// How two swapped specials join. They draw apart and snap together, the partner turns plain, and the dragged item
// fires as the special that the two make. The swap is over by now, so `candy1` stands in the cell it was dragged to.
#include "board/candy_game_manage.h"
#include "board/effects/effect_manage.h"
#include "board/specials/skill_manage.h"
#include "board/specials/strike.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

/// Seconds of a change that is meant to look instant.
constexpr float kInstant = 0.01f;
/// Seconds of the dash with which the two meet.
constexpr float kSnap = 0.1f;
/// Seconds between the shrinking of the pictures and the meeting.
constexpr float kShrinkLead = 0.05f;

constexpr float kJoiningScale = 1.2f;
constexpr float kPartnerAlpha = 0.1f;
// How far each backs away from the other, in world units.
constexpr float kDraggedRunUp = 0.86f;
constexpr float kPartnerRunUp = 0.2f;
constexpr int kDraggedOrder = 12;
constexpr int kPartnerOrder = 13;

void ShowCross(Ref<Candy> candy1, Ref<Candy> candy2, float approach) {
  for (const Ref<Candy>& candy : {candy1, candy2}) {
    EffectManage::Instance->PlayCandySkillComposeHVLight(candy, approach + 2);
  }
  candy1->Later(approach, [candy1] { EffectManage::Instance->PlayCandySkillComposeHVBoom(candy1); });
}

void ShowSmall(Ref<Candy> candy1, Ref<Candy> candy2, float approach) {
  EffectManage::Instance->PlaySBoom(candy1, candy2, approach);
}

void ShowBig(Ref<Candy> candy1, Ref<Candy> candy2, float approach) {
  EffectManage::Instance->PlayBBoom(candy1, candy2, approach);
}

struct PairPlan {
  SkillType kind;
  /// Seconds until the two meet.
  float skillDelayTime;
  void (*show)(Ref<Candy> candy1, Ref<Candy> candy2, float approach);
  /// The dragged item stays in sight, to wait for a second blast.
  bool blastsTwice;
};

// clang-format off
constexpr PairPlan kPairHV {SkillType::Skill_HV,   0.5f,  ShowCross, false};
constexpr PairPlan kPair3HV{SkillType::Skill_3_HV, 0.75f, ShowBig,   false};
constexpr PairPlan kPair3H {SkillType::Skill_3_H,  0.5f,  ShowSmall, false};
constexpr PairPlan kPair3V {SkillType::Skill_3_V,  0.5f,  ShowSmall, false};
constexpr PairPlan kPairFT {SkillType::Skill_F_T,  0.5f,  ShowBig,   true};
constexpr PairPlan kPairTT {SkillType::Skill_T_T,  0.5f,  ShowBig,   true};
constexpr PairPlan kPairFF {SkillType::Skill_F_F,  0.5f,  ShowBig,   false};
// clang-format on

Vec2 CentreOf(Ref<Candy> candy) { return GameManage::GetPositionByRowCol(candy->GetCell()); }

/// While they join, the two count as moving, so that nothing else touches them.
void BeginJoining(Ref<Candy> candy1, Ref<Candy> candy2, float fadeAfter, float fadeSeconds) {
  for (const Ref<Candy>& candy : {candy1, candy2}) {
    Tween::Scale(candy->object, kJoiningScale, kInstant);
    candy->moveState = CandyMoveState::Move;
  }
  candy1->candySkillSprite->order = kDraggedOrder;
  candy2->candySkillSprite->order = kPartnerOrder;
  Tween::Fade(candy2->candySkillSprite, kPartnerAlpha, fadeSeconds).Delay(fadeAfter);
}

/// Each backs away from the other, and then both dash to the dragged item's cell.
void SetMovePos(Ref<Candy> candy1, Ref<Candy> candy2, float runUp) {
  const Vec2 pos1 = CentreOf(candy1);
  const Vec2 pos2 = CentreOf(candy2);
  const Vec2 away = (pos1 - pos2) / kCellPitch;
  Tween::MoveLocalSteps(candy1->object, {{pos1 + away * kDraggedRunUp, runUp}, {pos1, kSnap}});
  Tween::MoveLocalSteps(candy2->object, {{pos2 - away * kPartnerRunUp, runUp}, {pos1, kSnap}});
}

/// Each item has its own step, so that neither is left moving should the other have gone.
void FireLater(float seconds, Ref<Candy> candy1, Ref<Candy> candy2, SkillType kind) {
  candy2->Later(seconds, [candy2] {
    candy2->moveState = CandyMoveState::None;
    candy2->ChangeToSkill(SkillType::None, /*initGameSkill=*/false, /*initCandy=*/false);
    candy2->isRemoveScale = false;
  });
  candy1->Later(seconds, [candy1, kind] {
    candy1->moveState = CandyMoveState::None;
    candy1->nowSkillType = kind;
    candy1->TakeNow(candy1->candyType);
  });
}

void Join(const PairPlan& plan, Ref<Candy> candy1, Ref<Candy> candy2, float boomTime) {
  const float runUp = plan.skillDelayTime - kSnap;
  candy2->Raise();
  candy1->Raise();
  PlaySound(AudioKey::skill_combo);
  BeginJoining(candy1, candy2, runUp, kSnap);
  if (plan.kind == SkillType::Skill_3_HV) SkillManage::Skill3HVMove(candy1);
  SetMovePos(candy1, candy2, runUp);
  plan.show(candy1, candy2, plan.skillDelayTime);

  const float shrink = plan.skillDelayTime - kShrinkLead;
  Tween::Scale(candy1->candySkillSprite->object, plan.blastsTwice ? 1.0f : 0.0f, kInstant).Delay(shrink);
  Tween::Scale(candy2->candySkillSprite->object, 0, kInstant).Delay(shrink);
  if (plan.blastsTwice) Tween::Scale(candy1->object, 1, kInstant).Delay(shrink);

  Board().SetDelayTime(plan.skillDelayTime + boomTime + kSnap);
  FireLater(plan.skillDelayTime + boomTime, candy1, candy2, plan.kind);
}

/// Two colour bombs meet half-way, and their rings grow around both cells. Answers the meeting point.
Vec2 SetMovePosCenter(Ref<Candy> candy1, Ref<Candy> candy2) {
  candy1->removeTypeByCC = SideNumber(candy1->GetCell(), candy2->GetCell());
  return Lerp(CentreOf(candy1), CentreOf(candy2), 0.5f);
}

}  // namespace

void CandyGameManage::RemoveC(Ref<Candy> candy1, Ref<Candy> candy2) {
  if (candy1->nowSkillType != SkillType::SkillC) std::swap(candy1, candy2);
  if (candy1->nowSkillType != SkillType::SkillC || candy2->nowSkillType == SkillType::SkillC) return;
  candy1->removeCBySkil = candy2->nowSkillType;
  candy1->TakeNow(candy2->candyType);
}

void CandyGameManage::RemoveCC(Ref<Candy> candy1, Ref<Candy> candy2) {
  constexpr float kApproach = 0.2f;
  // Seconds that the joined bombs throb before they fire, and that the board stays busy after that.
  constexpr float kCharge = 0.8f;
  constexpr float kAftermath = 0.4f;
  constexpr float kThrobs[] = {1.1f, 0.9f, 1.15f, 0.95f, 1.2f, 0.96f, 1.22f, 0.98f, 1.25f};
  constexpr float kThrobTime = 0.12f;

  BeginJoining(candy1, candy2, kApproach, kApproach);
  const Vec2 middle = SetMovePosCenter(candy1, candy2);
  Tween::MoveLocal(candy2->object, middle, kApproach);
  const Tween throb = Tween::MoveLocal(candy1->object, middle, kApproach);
  for (const float scale : kThrobs) throb.Append(Tween::Scale(candy1->object, scale, kThrobTime));

  const float firing = kApproach + boomTime2 + kCharge;
  PlaySound(AudioKey::magic_double);
  EffectManage::Instance->PlaySkillSwopCC(middle.x, middle.y);
  Later(kApproach / 2, [middle] { EffectManage::Instance->PlaySkillComposeCC(middle.x, middle.y); });
  Later(firing, [middle] { EffectManage::Instance->PlaySkillComposeCCEnd(middle.x, middle.y); });

  SetDelayTime(firing + kAftermath);
  FireLater(firing, candy1, candy2, SkillType::Skill_C_C);
}

void CandyGameManage::RemoveHV(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPairHV, candy1, candy2, boomTime2); }
void CandyGameManage::Remove3HV(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPair3HV, candy1, candy2, boomTime2); }
void CandyGameManage::Remove3H(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPair3H, candy1, candy2, boomTime2); }
void CandyGameManage::Remove3V(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPair3V, candy1, candy2, boomTime2); }
void CandyGameManage::RemoveFT(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPairFT, candy1, candy2, boomTime2); }
void CandyGameManage::RemoveTT(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPairTT, candy1, candy2, boomTime2); }
void CandyGameManage::RemoveFF(Ref<Candy> candy1, Ref<Candy> candy2) { Join(kPairFF, candy1, candy2, boomTime2); }

}  // namespace mirvo

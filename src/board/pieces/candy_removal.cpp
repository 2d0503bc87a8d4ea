// The chain that every hit on an item goes down: `WaitRemove` starts it, `Remove` decides what the hit does,
// `RemoveEnd` scores the item, `RemoveObj` pops it, and `RemoveFromList` returns it to the pool.
#include "board/candy_game_manage.h"
#include "board/effects/effect_manage.h"
#include "board/layers/down.h"
#include "board/layers/top.h"
#include "board/pieces/candy_obj.h"
#include "board/pieces/piece_sounds.h"
#include "board/rules/candy_manage.h"
#include "board/specials/skill_manage.h"
#include "level/game_scene.h"

namespace mirvo {

void CandyObj::WaitRemove(bool delayRemove, int byCandyType, float delayTime, bool affectD) {
  if (isLock && checkNextLevel) return BackToIdle();
  if (state == CandyState::RemoveEnd) return;
  isAffectD = isAffectD || affectD;

  if (state == CandyState::SkilRemove) {
    StartRoutine(SkilWaitRemove(delayTime));
  } else if (state == CandyState::ShakeRemove) {
    StartRoutine(ShakeRemove());
  } else if (state == CandyState::WaitRemove) {
    state = CandyState::Remove;
    if (!delayRemove) return Remove(byCandyType, /*isScale=*/true);
    StartRoutine(DelayedRemove(delayTime, byCandyType));
  }
}

Routine CandyObj::DelayedRemove(float delayTime, int byCandyType) {
  co_await Seconds(delayTime);
  while (IsMoving()) co_await Seconds(0.05f);
  Remove(byCandyType, /*isScale=*/true);
}

Routine CandyObj::SkilWaitRemove(float delayTime) {
  co_await Seconds(delayTime);
  while (IsMoving()) co_await Seconds(0.01f);
  removeByC = false;
  removeBySkil = SkillType::None;
  nowSkillType = SkillType::None;
  Remove(removeByCandyType, /*isScale=*/false);
}

Routine CandyObj::ShakeRemove() {
  while (IsMoving()) co_await Seconds(0.02f);
  onShaking = false;
  UseSkill(nowSkillType, candyType);
}

void CandyObj::Remove(int byCandyType, bool isScale) {
  // A delayed hit may come due while the item is already popping.
  if (state == CandyState::RemoveEnd) return;
  removeByCandyType = byCandyType;
  if (bStrawberryLock && checkNextLevel) return BackToIdle();

  Board().ResetTipTime();
  EffectManage::Instance->PlayFloorLight(this);
  CandyGameManage::InstanceManage->CountRemovedCandy(candyType);

  if (changeToSkillType != SkillType::None) return ChangeToSkill();
  if (Piece().next && checkNextLevel) return HitLayeredPiece();
  if (nowSkillType != SkillType::None) return FireSkill(byCandyType);
  if (objKey == GameObjKey::MQ) return HitMagicBall();
  if (IsPot() && !Piece().next) return GetLinePZ(byCandyType);
  if (bFishLock) return BackToIdle();
  CheckRemoveObj(isScale);
}

void CandyObj::BackToIdle() {
  SetState(CandyState::None, /*execute=*/true);
  if (state == CandyState::None) ComeOutOfHiding();
}

void CandyObj::ReStart() {
  // A box that was built again would have all its strawberries back.
  if (iFuction != PieceFunction::StrawberryBox) InitRes(true, 1);
  BackToIdle();
  removeBySkil = SkillType::None;
  checkNextLevel = true;
}

bool CandyObj::CheckTopRemove() {
  if (!IsCovered()) return false;
  isAffectD = false;
  isLock = true;
  TopManage::CheckRemove(row, col);
  return true;
}

void CandyObj::CheckOtherRemove() {
  // A colour bomb passes the hit on when it fires, or when it goes as the spent partner of another.
  const bool isBomb = nowSkillType == SkillType::SkillC || (candyType == kColorBomb && !isRemoveScale);
  if (!IsColor(candyType) && !isBomb) return;
  DownManage::CheckRemove(row, col);
  if (isAffectD) DownManage::AffectD(row, col);
  CandyManage::CheckRemoveGround(row, col, removeBySkil);
}

void CandyObj::RemoveByGround(bool removeBySkill, SkillType skilltype) {
  if (const Ref<Top> cover = Board().GetTop(row, col)) {
    if (!cover->isRemoveByGround()) return;
    isLock = true;
    return TopManage::CheckRemoveByGround(row, col, removeBySkill);
  }
  const bool likeMatch = !removeBySkill || skilltype == SkillType::SkillC;
  if (ByGroundRemove() && (likeMatch || RemoveByGroundSkill())) TakeNow(candyType);
}

void CandyObj::CheckRemoveObj(bool isScale) {
  if (CheckTopRemove()) {
    // A captive goes with the last of its cover.
    if (state != CandyState::RemoveEnd) ReStart();
    return;
  }
  switch (iFuction) {
    case PieceFunction::StrawberryBox: return HitStrawberryBox(isScale);
    case PieceFunction::FishBox:
    case PieceFunction::Fish: return RemoveFish(isScale);
    case PieceFunction::Jar: return RemoveJar(isScale);
    case PieceFunction::Toaster: return HitToaster();
    default: return RemovePlain(isScale);
  }
}

void CandyObj::RemovePlain(bool isScale) {
  CheckOtherRemove();
  GameScene::Instance->CheckRemoveTarget5(this);
  RemoveEnd(isScale);
}

// A cover on the cell takes a hit, and the special is made all the same.
void CandyObj::ChangeToSkill() {
  if (!CheckTopRemove()) CheckOtherRemove();
  GameScene::Instance->AddScore(changeToSkillType, 0);
  ChangeToSkill(std::exchange(changeToSkillType, SkillType::None), /*initGameSkill=*/false, /*initCandy=*/false);
  BackToIdle();
  isLock = true;
  isAffectD = false;
}

// The effect asks for the item's own removal when it has done with it.
void CandyObj::FireSkill(int byCandyType) {
  if (CheckTopRemove()) {
    onShaking = false;
    return BackToIdle();
  }
  CheckOtherRemove();
  UseSkill(nowSkillType, byCandyType);
  ++CandyGameManage::InstanceManage->removeSkillNum;
  if (state == CandyState::ShakeRemove) ComeOutOfHiding();
}

void CandyObj::UseSkill(SkillType skilltype, int byCandyType) {
  SkillManage::Instance->UseSkill(this, skilltype, byCandyType);
}

void CandyObj::RemoveEnd(bool isScale) {
  if (removeBySkil != SkillType::None) GameScene::Instance->AddScore(SkillType::None, 0);
  PlayRemoveSound();
  state = CandyState::RemoveEnd;
  PlayRemoveBySkillAnim();
  onShaking = false;
  candySprite->object->SetLocalPosition({0, 0});
  RemoveObj(isScale);
}

void CandyObj::PlayRemoveSound() {
  if (!IsColor(candyType)) return PlayRemovalSound(candyType, objKey);
  // The notes rise with the cascade, and begin again after the highest.
  int& step = Board().removeIndex;
  const bool hasNote = step >= 1 && step <= kCascadeNotes;
  PlayCascadeNote(hasNote ? step : kCascadeNotes);
  if (!hasNote) step = 1;
}

void CandyObj::PlayRemoveBySkillAnim() {
  if (IsRigid()) return;
  const auto nudge = [this](Side side) {
    if (const Ref<Candy> other = Neighbour(side, /*equalType=*/false, /*isNone=*/true)) AsObj(other).Nudge(side);
  };
  if (removeBySkil == SkillType::SkillV) {
    nudge(Side::Left);
    nudge(Side::Right);
  } else if (removeBySkil == SkillType::SkillH) {
    nudge(Side::Up);
    nudge(Side::Down);
  }
}

void CandyObj::PlayRemoveEff(bool isRemove) {
  if (skillCompoundMove) return;
  if (IsColor(candyType)) {
    EffectManage::Instance->PlayCandyRemove(this);
  } else {
    EffectManage::Instance->PlayCandyRemove2(this, isRemove);
  }
}

void CandyObj::PlayRemoveLightEff() { EffectManage::Instance->PlayCandyRemoveLight(this); }

void CandyObj::RemoveObj(bool isScale) {
  if (skillCompoundMove || !isScale || !IsColor(candyType) || !isRemoveScale) return RemoveFromList();
  PlayRemoveLightEff();
  object->SetScale(1);
  Tween::ScaleSteps(candySprite->object, {{0.3f, 0.03f}, {1.1f, 0.06f}})
      .Ease(Ease::Linear)
      .OnComplete({this, &CandyObj::RemoveFromList});
}

void CandyObj::RemoveFromList() {
  PlayRemoveEff(/*isRemove=*/true);
  LeaveCell();
  GameScene::DestroyCandyObject(this, 0);
}

void CandyObj::Remove2End() { GameScene::DestroyCandyObject(this, 0); }

}  // namespace mirvo

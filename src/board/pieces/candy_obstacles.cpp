// What a hit does to each obstacle of the candy layer. docs/content.md says what they are to the player.
#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/pieces/candy_obj.h"
#include "board/pieces/piece_sounds.h"
#include "board/rules/remove_manage.h"
#include "engine/assets/template.h"
#include "engine/skeleton/skeleton.h"
#include "framework/audio/sounds.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"

namespace mirvo {
namespace {

using Side = OrientationType;

/// Around the middle of the box, in the order in which they are picked.
constexpr Vec2 kStrawberryPlaces[] = {{-0.36f, 0.45f}, {0, 0.45f},       {0.36f, 0.45f}, {-0.18f, 0.16f},
                                      {0.18f, 0.16f},  {-0.36f, -0.13f}, {0, -0.13f},    {0.36f, -0.13f}};
constexpr int kFirstStrawberryOrder = 3;

/// The other parts of a strawberry box: where each lies from the first, and the first from it.
struct BoxPart {
  int index;
  Side fromAnchor;
  Side toAnchor;
};
constexpr BoxPart kBoxParts[] = {
    {2, Side::Right, Side::Left}, {3, Side::Down, Side::Up}, {4, Side::RightDown, Side::LeftUp}};

constexpr float kClamOpeningTime = 0.75f;
constexpr const char* kClamVanishClip = "fx_pangxiao_fish01_wuyu";

/// Seconds from the removal of one pot of a group to the next.
constexpr float kPotInterval = 0.05f;
/// From bare soil to the flower, for both sets.
constexpr const char* kPotClips[] = {"05", "04", "03", "02", "01"};

constexpr int kMagicBallFull = 4;
/// The colour type that the ball's blast is fired with; the blast picks its own victims.
constexpr int kMagicBallBlastType = 10;

/// The clip in which a clam opens as far as this key.
const char* ClamClip(GameObjKey key) {
  if (key == GameObjKey::YU1) return "fx_pangxiao_fish02_youyu";
  return key == GameObjKey::YU4 ? "fx_pangxiao_fish02_wuyu" : "fx_pangxiao_fish03_2";
}

std::string MagicBallClip(int level) { return level == 2 ? "fx_moqiu_02" : "fx_moqiu_03"; }

}  // namespace

void CandyObj::HitLayeredPiece() {
  if (CheckTopRemove() || bFishLock) return BackToIdle();
  ChangeToNextLevel();
  bStrawberryLock = true;
}

void CandyObj::ChangeToNextLevel() {
  PlayRemoveEff(/*isRemove=*/false);
  PlayHitSound(objKey);
  SetKey(PieceInfo::Of(*Piece().next));
  ReStart();
  isLock = true;

  if (iFuction == PieceFunction::FishBox || iFuction == PieceFunction::Fish) {
    bFishLock = true;
    StartRoutine(FishUnlock());
    EffectManage::Instance->PlayFishRemove(this, ClamClip(objKey), iFuction == PieceFunction::FishBox, /*end=*/false);
  } else if (objKey == GameObjKey::MFG1) {
    EffectManage::Instance->PlayCandyRemoveMFG(this, 2);
  }
}

Routine CandyObj::FishUnlock() {
  co_await Seconds(kClamOpeningTime);
  bFishLock = false;
}

void CandyObj::RemoveFish(bool isScale) {
  const bool hasFish = iFuction == PieceFunction::FishBox;
  const auto vanish = [this, hasFish] {
    candySprite->SetEnabled(false);
    EffectManage::Instance->PlayFishRemove(this, kClamVanishClip, hasFish, /*end=*/true);
  };
  if (hasFish) {
    GameScene::Instance->CheckRemoveTarget7(this);
    InitResByKey("YU4");
    Later(0.3f, vanish);
  } else {
    vanish();
  }
  Later(hasFish ? 0.6f : 0.45f, [this, isScale] { RemoveEnd(isScale); });
}

void CandyObj::RemoveJar(bool isScale) {
  UseSkill(SkillType::Skill_MFG, -1);
  EffectManage::Instance->PlayCandyRemoveMFG(this, 1);
  RemovePlain(isScale);
}

void CandyObj::HitToaster() {
  BackToIdle();
  bStrawberryLock = true;
  EffectManage::Instance->PlayBreadmaker(this, ++breadmakerIndex % 2 == 1 ? "breadmaker_01" : "breadmaker_02");
  PlaySoundNow(AudioKey::obj_toaster);
  GameScene::Instance->CheckRemoveTarget8(this);
}

void CandyObj::BuildStrawberryBox() {
  ShowPicture(Piece().picture);
  candySprite->object->SetLocalPosition({kCellPitch / 2, -kCellPitch / 2});
  for (const Vec2& place : kStrawberryPlaces) {
    const Ref<Object> strawberry = mirvo::Spawn("GameScene/GameObj/Strawberry", fxParent);
    strawberry->SetLocalPosition(place);
    strawberry->Get<SpriteRenderer>()->order = kFirstStrawberryOrder + strawberryNum++;
    strawberryList.push_back(strawberry);
  }
}

// Every hit on the box lands on its first part.
void CandyObj::HitStrawberryBox(bool isScale) {
  BackToIdle();
  if (iIndex == 1) return TakeStrawberry(isScale);
  for (const BoxPart& part : kBoxParts) {
    if (part.index != iIndex) continue;
    if (const Ref<Candy> anchor = Neighbour(part.toAnchor, /*equalType=*/true, /*isNone=*/true)) {
      anchor->TakeNow(candyType);
    }
  }
}

void CandyObj::TakeStrawberry(bool isScale) {
  if (strawberryList.empty()) return;
  bStrawberryLock = true;
  const Ref<Object> strawberry = strawberryList.front();
  strawberryList.erase(strawberryList.begin());
  GameScene::Instance->RemoveTarget6(strawberry);
  if (--strawberryNum > 0) return;

  for (const BoxPart& part : kBoxParts) {
    if (const Ref<Candy> other = Neighbour(part.fromAnchor, /*equalType=*/true, /*isNone=*/false)) {
      AsObj(other).RemoveEnd(isScale);
    }
  }
  RemoveEnd(isScale);
}

void CandyObj::PlayPZ() {
  if (!IsPot()) return;
  const auto growth = static_cast<std::size_t>(objKey) - static_cast<std::size_t>(GameObjKey::SJ1);
  AnimSkeleton()->Play(kPotClips[growth % std::size(kPotClips)]);

  if (Anim2) std::exchange(Anim2, {})->Destroy();
  const auto joins = [this](Side side) {
    const Ref<Candy> other = Neighbour(side, /*equalType=*/false, /*isNone=*/true);
    return other && other->GetFunction() == iFuction;
  };
  const bool right = joins(Side::Right);
  const bool down = joins(Side::Down);
  if (!right && !down) return;
  Anim2 = mirvo::Spawn(iFuction == PieceFunction::Pot ? "FXPre/Remove/potting/fx_potting_gunzi"
                                                      : "FXPre/Remove/potting/fx_potting_02_gunzi",
                       fxParent);
  Anim2->GetInChildren<Skeleton>()->Play(right && down ? "01_3" : right ? "01_1" : "01_2");
}

void CandyObj::GetLinePZ(int byCandyType) {
  // A cover shields the whole group from a hit on this pot.
  if (!IsCovered()) {
    CandyList candylist{this};
    for (std::size_t next = 0; next < candylist.size(); ++next) CheckLine(candylist[next]->GetCell(), candylist);
    for (std::size_t place = 1; place < candylist.size(); ++place) {
      candylist[place]->checkNextLevel = false;
      candylist[place]->Take(byCandyType, static_cast<float>(place) * kPotInterval, isAffectD);
    }
  }
  CheckRemoveObj(/*isScale=*/true);
}

void CandyObj::CheckLine(Cell cell, CandyList& candylist) const {
  for (const Side side : {Side::Up, Side::Down, Side::Right, Side::Left}) {
    AddList(Board().GetCandy(cell + Step(side)), candylist);
  }
}

void CandyObj::AddList(Ref<Candy> candy, CandyList& candylist) const {
  if (candy && candy->iFuction == iFuction && std::ranges::find(candylist, candy) == candylist.end()) {
    candylist.push_back(candy);
  }
}

void CandyObj::HitMagicBall() {
  if (CheckTopRemove()) return ReStart();
  isAffectD = isAffectD || RemoveManage::AffectD(this);
  PlayMQAddLevel();
  bStrawberryLock = true;
}

// The ball stays in `Remove`, and so keeps the board from settling, until its clip has played.
void CandyObj::PlayMQAddLevel() {
  bool& isUsingMQ = GameSceneFX::Instance->isUsingMQ;
  if (isUsingMQ || !isAddMQEnd_) return BackToIdle();
  isAddMQEnd_ = false;
  isUsingMQ = ++mqLevel == kMagicBallFull;
  AnimSkeleton()->Play(MagicBallClip(mqLevel));
  AnimSkeleton()->onComplete.Add({this, &CandyObj::MQAddLevelEnd});
}

void CandyObj::MQAddLevelEnd() {
  AnimSkeleton()->onComplete.Remove({this, &CandyObj::MQAddLevelEnd});
  AnimSkeleton()->Play(fmt::format("{}_static", MagicBallClip(mqLevel)), /*loop=*/true);
  if (mqLevel == kMagicBallFull) {
    mqLevel = 1;
    UseSkill(SkillType::Skill_MQ, kMagicBallBlastType);
  }
  isAddMQEnd_ = true;
  BackToIdle();
}

void CandyObj::MoqiuEnd() { AnimSkeleton()->Play("fx_moqiu_01_static", /*loop=*/true); }

}  // namespace mirvo

#include "board/pieces/candy_obj.h"

#include "board/game_manage.h"
#include "board/layers/top.h"
#include "board/pieces/candy_pool.h"
#include "board/res_manage.h"
#include "engine/assets/template.h"
#include "engine/render/collider.h"
#include "engine/render/sprite_mask.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "framework/audio/sounds.h"

namespace mirvo {
namespace {

/// Below its strawberries.
constexpr int kStrawberryBoxOrder = 2;
constexpr int kWaffleOrder = 5;

int PictureOrder(GameObjKey key) {
  if (key == GameObjKey::CM) return kStrawberryBoxOrder;
  return key == GameObjKey::H ? kWaffleOrder : kItemOrder;
}

/// The pictures of a special, by colour type. Null for a pair, which keeps the picture it has.
const std::vector<Sprite>* OverlaysOf(SkillType type) {
  using enum SkillType;
  const ResManage& sprites = *ResManage::Instance;
  if (type == SkillF || type == Skill_C_F) return &sprites.Skill_L;
  if (type == SkillT || type == Skill_F_T) return &sprites.Skill_T;
  if (type == SkillH) return &sprites.Skill_H;
  if (type == SkillV) return &sprites.Skill_V;
  return type == SkillC ? &sprites.CandySprite : nullptr;
}

/// Empty when the piece shows none: a captive is drawn only under the two kinds of jelly.
std::string AnimationPath(const PieceInfo& piece, Ref<Top> cover) {
  if (piece.function != PieceFunction::Captive) return piece.animation;
  const int type = cover->GetTopType();
  return type == 1 || type == 2 ? piece.animation + std::to_string(type) : "";
}

}  // namespace

MIRVO_COMPONENT(CandyObj);

void CandyObj::Describe(Schema& schema) { MIRVO_FIELDS(time1, time2, time3, sacle1, sacle2, sacle3); }

void CandyObj::Awake() {
  const CandyTransform& links = *object->Get<CandyTransform>();
  candySprite = links.candySprite;
  candySkillSprite = links.candySkillSprite;
  candyShadowSprite = links.candyShadowSprite;
  fxParent = links.fxParent;
  tipFX = links.tipFX;
  masked_ = object->Get<Masked>();
  collider_ = object->Get<Collider>();
}

void CandyObj::Reset() {
  Candy::Reset();
  collider_->SetEnabled(true);
  isAddMQEnd_ = true;
}

void CandyObj::InitRes(bool isSetCandy, int index) {
  const PieceInfo& piece = Piece();
  object->SetScale(1);
  candyType = piece.candyType;
  iFuction = piece.function;
  isCanDrop = isCanDrop && piece.falls;
  isCanChange = isCanChange && piece.swaps;
  candySprite->SetEnabled(true);
  candySprite->order = PictureOrder(objKey);

  if (!IsObstacle(candyType)) {
    const auto color = static_cast<std::size_t>(candyType);
    ShowPicture(ResManage::Instance->CandySprite.at(color), ResManage::Instance->Candy_Sprite_Shadow.at(color));
  } else if (!piece.animation.empty()) {
    // A captive that has no cover would otherwise show nothing at all.
    if (!isSetCandy || iFuction == PieceFunction::Captive) ShowPicture(piece.picture);
    RefreshAnim();
  } else if (iFuction != PieceFunction::StrawberryBox) {
    ShowPicture(piece.picture);
  } else if (index == 1) {
    BuildStrawberryBox();
  } else {
    candySprite->SetEnabled(false);
  }
}

void CandyObj::InitResByKey(std::string_view otherKey) { ShowPicture(PieceInfo::Of(otherKey).picture); }

void CandyObj::ShowPicture(Sprite picture, Sprite shadow) {
  candySprite->sprite = picture;
  candyShadowSprite->sprite = shadow;
}

void CandyObj::RefreshAnim() {
  if (Piece().animation.empty()) return;
  if (Anim) std::exchange(Anim, {})->Destroy();
  const Ref<Top> cover = Board().GetTop(row, col);
  if (iFuction == PieceFunction::Captive && !cover) return;

  if (const std::string path = AnimationPath(Piece(), cover); !path.empty()) Anim = mirvo::Spawn(path, fxParent);
  ShowPicture({});
  PlayPZ();
}

Ref<Skeleton> CandyObj::AnimSkeleton() const { return Anim->GetInChildren<Skeleton>(); }

void CandyObj::ChangeToSkill(SkillType type, bool initGameSkill, bool initCandy) {
  candySprite->SetEnabled(false);
  candySkillSprite->SetEnabled(true);
  if (!initCandy) {
    const AudioKey made = type == SkillType::SkillC ? AudioKey::magic_compose : AudioKey::candy_compose;
    PlaySound(initGameSkill ? AudioKey::prop_opening : made);
  }
  nowSkillType = type;
  SetSkillSprite();
}

void CandyObj::SetSkillSprite() {
  if (nowSkillType == SkillType::None) {
    InitRes(true, iIndex);
    candySkillSprite->sprite = {};
    candySkillSprite->SetEnabled(false);
    return;
  }
  // The key changes too, or the bomb would go on counting as the colour that it was made of.
  if (nowSkillType == SkillType::SkillC) SetKey(PieceInfo::Of(GameObjKey::G));
  if (const std::vector<Sprite>* overlays = OverlaysOf(nowSkillType)) {
    candySkillSprite->sprite = overlays->at(static_cast<std::size_t>(candyType));
    // The overlay grows, fades and vanishes by itself, which would leave a shadow without a candy.
    candyShadowSprite->sprite = {};
  }
}

}  // namespace mirvo

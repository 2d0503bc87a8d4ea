/*
 * Places covers on a level's cells and wears them down hit by hit. TopManage finds the cover in
 * the board's grid and passes the hit on. The TopObj then either takes the key of its next level
 * and reloads itself, or leaves the grid, returns to its pool and frees a captive item. Init must
 * store the key before InitRes, which looks up the table row by it.
 */
#include "board/layers/top.h"

#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy_obj.h"
#include "config/board_tables.h"
#include "engine/scene/schema.h"
#include "framework/audio/sounds.h"
#include "framework/resources/pool_object.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

// The bands are upper limits in rising order, and the first that fits wins: type 4 gives the jelly
// sound, 5 to 7 the wooden box, 8 and 9 its top. A type above 9 falls through to the last return.
AudioKey HitSound(int topType) {
  struct Band {
    int lastType;
    AudioKey sound;
  };
  constexpr Band kBands[] = {
      {4, AudioKey::obj_jelly}, {7, AudioKey::obstacle_woodbox}, {9, AudioKey::obstacle_woodbox_top}};
  for (const Band& band : kBands) {
    if (topType <= band.lastType) return band.sound;
  }
  return AudioKey::Cobwe_eliminateb;
}

class TopObj final : public Top {
 public:
  void Remove() override {
    // Effect and sound come before the change of level, while the row is still that of the cover
    // that was hit.
    EffectManage::Instance->PlayTopRemove(this);
    PlaySound(HitSound(GetTopType()));
    if (NextLevel()) {
      key = Row()[GameTopType::s_NextLevel];
      InitRes();
    } else {
      // The grid cell is emptied first, so the captive no longer counts as covered when it is
      // taken.
      RemoveEnd();
      FreeCaptive();
    }
    // A captive is drawn according to its cover.
    if (const Ref<Candy> item = Board().GetCandy(row, col)) item->RefreshAnim();
  }

  void RemoveByGround(bool removeBySkill) override {
    // A hit from a special needs both table flags, b_RemoveByGroundSkill and b_Ground; one from a
    // match needs only b_Ground.
    if ((removeBySkill && !RemoveByGroundSkill()) || isLock || !isRemoveByGround()) return;
    isLock = true;
    Remove();
  }

  bool isRemoveByGround() const override { return Row().Flag(GameTopType::b_Ground); }
  bool RemoveByGroundSkill() const override { return Row().Flag(GameTopType::b_RemoveByGroundSkill); }
  bool isDownMatch() const override { return letsMatch_; }
  bool SelectByC() const override { return Row().Flag(GameTopType::b_SelectByC); }
  bool NextLevel() const override { return !Row()[GameTopType::s_NextLevel].empty(); }
  int GetTopType() const override { return Row().Int(GameTopType::type); }

 private:
  DataGameTop::Row Row() const { return DataGameTop::Instance->GetContentByKey(topKey_); }

  void InitRes() override {
    isLock = false;
    topKey_ = DataGameTop::Instance->GetContentByKey(key).Key();
    letsMatch_ = Row().Flag(GameTopType::b_DownMatch);
    ShowPicture("Top", Row()[GameTopType::s_ResName]);
  }

  void FreeCaptive() const {
    const Ref<Candy> item = Board().GetCandy(row, col);
    // Only a captive goes with its cover; another item stays where it is, merely uncovered.
    if (!item || item->GetFunction() != PieceFunction::Captive) return;
    item->isLock = false;
    item->TakeNow(item->candyType);
    GameScene::Instance->RemoveTarget3(row, col, item);
  }

  GameTopKey topKey_{};
  /// The match pass asks in every frame.
  bool letsMatch_ = false;
};

class TopPool final : public PoolObject {};

}  // namespace

MIRVO_COMPONENT(TopObj);
MIRVO_COMPONENT(TopPool);

void Top::Init(std::string_view newKey, int newRow, int newCol) {
  Store(newKey, newRow, newCol);
  Board().SetTop(row, col, this);
  InitRes();
}

void Top::RemoveEnd() {
  Board().SetTop(row, col, nullptr);
  ReturnToPool();
}

void TopManage::InitTop() {
  for (const Cell cell : AllCells()) {
    TopInstantiate(cell.row, cell.col, LevelData::GetTopKeyByID(LevelManage::Instance->top[cell]));
  }
}

void TopManage::TopInstantiate(int row, int col, std::string_view key) {
  if (key != kNoPieceKey) FetchAtCell("TopObj", Board().TopObjParent, {row, col})->Get<Top>()->Init(key, row, col);
}

void TopManage::CheckRemove(int row, int col) {
  if (const Ref<Top> top = Board().GetTop(row, col)) top->Remove();
}

void TopManage::CheckRemoveByGround(int row, int col, bool removeBySkill) {
  if (const Ref<Top> top = Board().GetTop(row, col)) top->RemoveByGround(removeBySkill);
}

bool TopManage::CheckObjMatch(int row, int col) {
  const Ref<Top> top = Board().GetTop(row, col);
  return !top || top->isDownMatch();
}

// Neighbours without a cover are left out, so the list may be empty, and an index in it does not
// tell the side.
std::vector<Ref<Top>> TopManage::GetTopRound(int row, int col) {
  using Side = OrientationType;
  std::vector<Ref<Top>> covers;
  for (const Side side : {Side::Up, Side::Down, Side::Right, Side::Left}) {
    if (const Ref<Top> top = Board().GetTop(Cell{row, col} + Step(side))) covers.push_back(top);
  }
  return covers;
}

}  // namespace mirvo

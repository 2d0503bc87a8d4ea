/*
 * The under-layer lives here: a hit moves a piece along the chain of keys in its table, and the
 * last stage removes it. `DownManage` creates pieces from the level, passes on hits and spreads
 * honey, while the piece reads its flags, looks and next key from its current row. A piece that
 * goes also sets off the check for buried collect pieces.
 */
#include "board/layers/down.h"

#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/layers/collect.h"
#include "board/layers/floor.h"
#include "board/level_manage.h"
#include "config/board_tables.h"
#include "engine/assets/template.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/audio/sounds.h"
#include "framework/resources/pool_object.h"

namespace mirvo {
namespace {

constexpr int kStrongestIce = 4;

class DownObj final : public Down {
 public:
  void Remove() override {
    if (!isRemoveByObj()) return;
    // Read before the key moves on, so that effect and sound belong to the stage that was hit.
    const int id = Row().Int(GameDownType::id);
    EffectManage::Instance->PlayDownRemove(row, col, id);
    if (id <= kStrongestIce) PlaySound(AudioKey::ice_1);
    // The last stage ends here, because `RemoveEnd` destroys the object and there is no next key
    // to show.
    if (!NextLevel()) return RemoveEnd();
    // `Row()` still gives the old stage at this point; it follows the new key only once `InitRes`
    // has set `downKey_`.
    key = Row()[GameDownType::s_NextLevelKey];
    InitRes();
  }

  bool isRemoveByObj() const override { return Row().Flag(GameDownType::b_RemoveByObj); }
  bool isAffectByObj() const override { return Row().Flag(GameDownType::b_AffectByObj); }
  bool NextLevel() const override { return !Row()[GameDownType::s_NextLevelKey].empty(); }

 private:
  DataGameDown::Row Row() const { return DataGameDown::Instance->GetContentByKey(downKey_); }

  void InitRes() override {
    // Has to come first, as each `Row()` below goes by `downKey_`.
    downKey_ = DataGameDown::Instance->GetContentByKey(key).Key();
    const std::string& animation = Row()[GameDownType::s_Anim];
    // Clears the animation of the stage before, which was spawned as a child and would otherwise
    // stay under the new look.
    object->DestroyChildren();
    // A stage shows either its animation or a plain picture, so the sprite is switched off when
    // there is an animation.
    sprite->SetEnabled(animation.empty());
    if (animation.empty()) {
      ShowPicture("Down", Row()[GameDownType::s_ResName]);
    } else {
      Spawn(animation, object);
    }
  }

  GameDownKey downKey_{};
};

class DownPool final : public PoolObject {};

}  // namespace

MIRVO_COMPONENT(DownObj);
MIRVO_COMPONENT(DownPool);

void Down::Init(std::string_view newKey, int newRow, int newCol) {
  Store(newKey, newRow, newCol);
  Board().SetDown(row, col, this);
  InitRes();
}

void Down::RemoveEnd() {
  // The cell is emptied before the collect pieces are asked, since they look for a `Down` in the
  // grid and would still find this one.
  Board().SetDown(row, col, nullptr);
  object->Destroy();
  CollectManage::CheckRemove();
}

void DownManage::InitDown() {
  for (const Cell cell : AllCells()) {
    DownInstantiate(cell.row, cell.col, LevelData::GetDownKeyByID(LevelManage::Instance->down[cell]));
  }
}

void DownManage::DownInstantiate(int row, int col, std::string_view key) {
  if (key != kNoPieceKey) FetchAtCell("DownObj", Board().DownObjParent, {row, col})->Get<Down>()->Init(key, row, col);
}

void DownManage::CheckRemove(int row, int col) {
  if (const Ref<Down> down = Board().GetDown(row, col)) down->Remove();
}

void DownManage::AffectD(int row, int col) {
  // Honey on a hole would count towards a goal that is about the playable cells.
  if (Board().GetDown(row, col) || FloorManage::isNullGrid(row, col)) return;
  DownInstantiate(row, col, EnumName(GameDownKey::D));
  // Comes after the new piece has entered the grid, so a count of the layer includes it.
  Board().RefreshTarget1();
}

}  // namespace mirvo

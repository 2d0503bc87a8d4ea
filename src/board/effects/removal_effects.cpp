// What is seen when a piece of any layer is hit or goes.
#include "board/effects/effect_manage.h"
#include "board/layers/top.h"
#include "board/pieces/candy_obj.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "framework/effects.h"

namespace mirvo {
namespace {

/// The colour types of one family of obstacles.
struct Family {
  // Both ends belong to the family.
  int first, last;

  bool Has(int type) const { return type >= first && type <= last; }
  /// From 1.
  int Rank(int type) const { return type - first + 1; }
};

// The ranges don't overlap, so a type belongs to one of these families at most.
constexpr Family kBears{7, 10}, kCakes{21, 24}, kCookies{31, 32}, kPots{53, 57}, kSecondPots{58, 62};
// Numbers of the layer below the items, separate from the colour types above.
constexpr Family kIce{1, 4};

/// A pot's first type is its tallest, and the clips are numbered by height.
std::string PotClip(Family pots, int type) { return fmt::format("{:02}_remove", pots.last - type + 1); }

// The effect must have a skeleton among its children, as the result is used unchecked. It is
// returned so that callers can act when the clip completes.
Ref<Skeleton> PlayOnce(Ref<Object> effect, std::string_view clip) {
  const Ref<Skeleton> skeleton = effect->GetInChildren<Skeleton>();
  // Pooled effects and an item's own skeleton are played repeatedly; without the reset a clip
  // could start from the pose that the last one left.
  skeleton->ResetPose();
  skeleton->Play(clip);
  return skeleton;
}

}  // namespace

// Placed on the cell, not under the candy, so it can play on after the candy has gone.
void EffectManage::PlayCandyRemove(Ref<Candy> candy) {
  Tint(Pooled("Remove/candy_remove", candy->GetCell(), 1), candy->candyType);
}

void EffectManage::PlayCandyRemoveLight(Ref<Candy> candy) {
  Tint(Pooled("Remove/candy_remove_light", candy->GetCell(), 1), candy->candyType);
}

// The type selects the effect, and a type of no family shows nothing. Bears share one effect,
// while cakes and cookies have one for each rank: type 23 is cake 3.
void EffectManage::PlayCandyRemove2(Ref<Candy> candy, bool isRemove) {
  const int type = candy->candyType;
  if (type == kColorBomb) PlayCaiqiuRemove(candy->row, candy->col);
  if (kBears.Has(type)) PlayBearRemove(candy->row, candy->col);
  if (kCakes.Has(type)) PlayCake_Remove(kCakes.Rank(type), candy->row, candy->col);
  if (kCookies.Has(type)) PlayCookieRemove(kCookies.Rank(type), candy->row, candy->col);
  // A pot shows its clip here only when it goes. Type 53 plays "05_remove" and type 57
  // "01_remove".
  if (isRemove && kPots.Has(type)) PlayCandyRemovePZ(candy, PotClip(kPots, type));
  if (isRemove && kSecondPots.Has(type)) PlayCandyRemovePZ2(candy, PotClip(kSecondPots, type));
}

// Level 2 gives "cake_Remove_02" for both folder and file. The zero is part of the pattern, so
// levels need to be a single digit.
void EffectManage::PlayCake_Remove(int level, int row, int col) {
  Plain(fmt::format("Remove/cake/cake_Remove_0{0}/cake_Remove_0{0}", level), Cell{row, col}, 2);
}

void EffectManage::PlayCookieRemove(int level, int row, int col) {
  Plain(fmt::format("Remove/cookie/fx_remove_cookie0{0}/fx_remove_cookie0{0}", level), Cell{row, col}, 2);
}

void EffectManage::PlayIceRemove(int level, int row, int col) {
  Plain(fmt::format("Remove/bing/fx_remove_bing0{0}/skill_xue0{0}", level), Cell{row, col}, 2);
}

void EffectManage::PlayBearRemove(int row, int col) { Plain("Remove/bear/bear_remove", Cell{row, col}, 2); }
void EffectManage::PlayCaiqiuRemove(int row, int col) { Plain("Caiqiu/Caiqiu_end/Caiqiu_end", Cell{row, col}, 1); }
void EffectManage::PlayJellyRemove(int row, int col) { Plain("Remove/jelly/jelly_remove", Cell{row, col}, 2); }
void EffectManage::PlayNetRemove(int row, int col) { Plain("Remove/net/net_remove", Cell{row, col}, 2); }
void EffectManage::PlayJamLianyi(int row, int col) { Plain("Anim/jam/jam_lianyi", Cell{row, col}, 2); }
void EffectManage::PlayJamBaodian(int row, int col) { Plain("Anim/jam/jam_lianyi_baodian", Cell{row, col}, 2); }

void EffectManage::PlayCandyRemovePZ(Ref<Candy> candy, std::string_view name) {
  PlayOnce(Pooled("Remove/potting/fx_potting_remove", candy->GetCell(), 2), name);
}

void EffectManage::PlayCandyRemovePZ2(Ref<Candy> candy, std::string_view name) {
  PlayOnce(Pooled("Remove/potting/fx_potting_02_remove", candy->GetCell(), 2), name);
}

void EffectManage::PlayCandyRemoveMFG(Ref<Candy> candy, int index) {
  Pooled(fmt::format("Remove/mifengguan/fx_mifengguan_0{}", index), candy->GetCell(), 1);
}

// Plays on the item's own skeleton; no effect is spawned.
void EffectManage::PlayBreadmaker(Ref<Candy> candy, std::string_view name) { PlayOnce(candy->Anim, name); }

void EffectManage::PlayFishRemove(Ref<Candy> candy, std::string_view name, bool /*isFish*/, bool end) {
  // Without a clip the picture must stay visible, so this comes before it is hidden.
  if (name.empty()) return;
  candy->candySprite->SetEnabled(false);
  const Ref<Object> effect = SpawnEffect("FXPre/Remove/fish/fx_pangxiao_fish", candy->fxParent, 1);
  // The effect is hidden as soon as its clip completes, without waiting for its lifetime of one
  // second. The serial keeps a late callback from showing the picture of an item that has since
  // been pooled and used again.
  const auto showPicture = [candy, effect, serial = candy->Serial()] {
    effect->SetActive(false);
    if (candy->Serial() == serial) candy->candySprite->SetEnabled(true);
  };
  const Ref<Skeleton> skeleton = PlayOnce(effect, name);
  if (!end) skeleton->onComplete.Add({candy, showPicture});
}

// The first character of the key is the kind and the rest is the level. Kind A is jelly at any
// level; another kind is a net without a level and a crate with one, so level "2" plays
// "fx_xiangzi_lizi_2" and "dengji_2b". The key must not be empty, because substr(1) would throw.
void EffectManage::PlayTopRemove(Ref<Top> top) {
  const std::string level = top->key.substr(1);
  if (top->key.starts_with('A')) {
    PlayJellyRemove(top->row, top->col);
  } else if (level.empty()) {
    PlayNetRemove(top->row, top->col);
  } else {
    PlayXiangziRemove(top->row, top->col, "fx_xiangzi_lizi_" + level, "dengji_" + level + "b");
  }
}

// Two effects on one cell: the particles named by `name`, and the boards that play `animname`. An
// empty `animname` leaves just the particles.
void EffectManage::PlayXiangziRemove(int row, int col, std::string_view name, std::string_view animname) {
  Plain(fmt::format("Remove/xiangzi/{}", name), Cell{row, col}, 2);
  if (animname.empty()) return;
  const Ref<Object> boards = Plain("Remove/xiangzi/fx_xiangzi", Cell{row, col}, 2);
  // The boards go when their clip completes, or after their lifetime of two seconds if that comes
  // first.
  PlayOnce(boards, animname)->onComplete.Add({boards, [boards] { boards->Destroy(); }});
}

// A type outside 1 to 4 shows nothing.
void EffectManage::PlayDownRemove(int row, int col, int type) {
  if (kIce.Has(type)) PlayIceRemove(type, row, col);
}

}  // namespace mirvo

// The effects that clear one colour with a volley of beams: the colour bomb and the magic ball.
#include <algorithm>

#include "board/effects/effect_manage.h"
#include "board/game_manage.h"
#include "board/layers/top.h"
#include "board/pieces/candy_obj.h"
#include "board/rules/candy_manage.h"
#include "board/specials/skill_manage.h"
#include "board/specials/strike.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "level/game_scene_fx.h"

namespace mirvo {
namespace {

// Seconds from one beam to the next in a row, and from one row's beams to the next row's.
constexpr float kBeamInterval = 0.08f;
constexpr float kRowInterval = 0.16f;
/// World units a second.
constexpr float kBeamSpeed = 18;
/// Seconds that the targets stay after the last beam could have arrived.
constexpr float kHold = 0.3f;
/// Seconds that the source outlasts its targets.
constexpr float kAfterglow = 0.01f;
/// How long a volley lasts in a won level, where it aims at nothing.
constexpr float kWonVolley = 0.1f;

/// Above the neighbours and their covers.
constexpr int kFiringBombOrder = 10;

/// Times are seconds from the firing.
struct Beam {
  Ref<Candy> target;
  float start;
  float travel;
  float removal;
};

struct Volley {
  /// From the top row down, and within a row from the left.
  std::vector<Beam> beams;
  float end;
};

int ColorOf(std::string_view key) { return PieceInfo::Of(key).candyType; }

/// The items of a colour, one list for each row that has any, top row first.
std::vector<CandyList> RowsOf(int color) {
  std::vector<CandyList> rows;
  for (int row = DataManage::GribHeight() - 1; row >= 0; --row) {
    CandyList items;
    for (int col = 0; col < DataManage::GribWidth(); ++col) {
      const Ref<Candy> item = Board().GetCandy(row, col);
      if (item && item->candyType == color) items.push_back(item);
    }
    if (!items.empty()) rows.push_back(std::move(items));
  }
  return rows;
}

bool IsHidden(Ref<Candy> item) {
  const Ref<Top> cover = Board().GetTop(item->GetCell());
  return cover && !cover->SelectByC();
}

/// Times a beam for every item of the colour that shows, whether or not it can be taken.
Volley Aim(Ref<Candy> source, int color) {
  if (IsLevelWon()) return {{}, kWonVolley};

  std::vector<CandyList> rows = RowsOf(color);
  std::size_t fullestRow = 0;
  for (const auto& row : rows) fullestRow = std::max(fullestRow, row.size());
  const float base = static_cast<float>(rows.size()) * kRowInterval + static_cast<float>(fullestRow) * kBeamInterval;

  std::vector<Beam> beams;
  float rowStart = 0;
  float longestTravel = 0;
  for (auto& row : rows) {
    std::erase_if(row, IsHidden);
    float start = rowStart;
    for (const Ref<Candy>& target : row) {
      const float travel = Distance(source->object->Position(), target->object->Position()) / kBeamSpeed;
      longestTravel = std::max(longestTravel, travel);
      start += kBeamInterval;
      beams.push_back({target, start, travel, base + longestTravel + kHold});
    }
    if (!row.empty()) rowStart += kRowInterval;
  }
  return {std::move(beams), base + longestTravel + kHold + kAfterglow};
}

/// A beam's target may still fall while it waits.
bool TakeTarget(const Strike& strike, Ref<Candy> target, float delay) {
  if (!strike.Take(target, delay)) return false;
  target->removeByC = true;
  return true;
}

/// The beam of a colour bomb that was swapped with a special has arrived.
void Convert(Ref<Candy> target, SkillType kind) {
  if (target->state != CandyState::Remove) return;
  const bool squareAgain = target->nowSkillType == SkillType::SkillF && kind == SkillType::SkillF;
  if (target->nowSkillType != SkillType::None && !squareAgain) return;
  if (kind == SkillType::SkillH || kind == SkillType::SkillV) {
    kind = Random::Game().Int(0, 1000) >= 500 ? SkillType::SkillV : SkillType::SkillH;
  }
  target->ChangeToSkill(kind, /*initGameSkill=*/false, /*initCandy=*/false);
}

void ShowBombFiring(Ref<Candy> bomb) {
  bomb->candySkillSprite->order = kFiringBombOrder;
  Tween::Scale(bomb->candySkillSprite->object, 1.2f, 0.4f).Ease(Ease::Linear).Loops(10, Loop::Yoyo);
  EffectManage::Instance->PlayCaiqiuLight(bomb->fxParent);
}

void EndVolley() {
  ShakeCamera();
  PlaySound(AudioKey::magic_compose);
}

}  // namespace

void SkillManage::UseSkillC(Ref<Candy> candy, int candyType) {
  if (candy->state != CandyState::Remove) return;
  const Volley volley = Aim(candy, IsColor(candyType) ? candyType : ColorOf(CandyManage::Instance->GetRandomCandy()));

  const SkillType partner = candy->removeCBySkil;
  const bool converts = partner != SkillType::None;
  const Strike strike = Strike::By(candy, converts ? SkillType::SkillC : SkillType::None);
  // Converted targets fire one after another.
  float stagger = 0;
  for (const Beam& beam : volley.beams) {
    if (converts) stagger += kBeamInterval;
    const Ref<Candy> target = beam.target;
    if (!TakeTarget(strike, target, beam.removal + stagger)) continue;
    EffectManage::Instance->PlaySkillCEff(candy, target, beam.start, beam.travel);
    if (converts) target->Later(beam.start + beam.travel, [target, partner] { Convert(target, partner); });
  }

  candy->removeByC = true;
  Spend(candy, volley.end, candy->isAffectD);
  ShowBombFiring(candy);
  Later(volley.end, EndVolley);
}

void SkillManage::UseSkillMQ(Ref<Candy> candy) {
  if (candy->state != CandyState::Remove) return;
  const Volley volley = Aim(candy, ColorOf(CandyManage::GetRandomCandy2()));

  const Strike strike = Strike::By(candy, SkillType::None);
  for (const Beam& beam : volley.beams) {
    if (!TakeTarget(strike, beam.target, beam.removal)) continue;
    EffectManage::Instance->PlaySkillMQEff(candy, beam.target, beam.start, beam.travel);
  }

  EffectManage::Instance->PlayMQLight(candy->fxParent, volley.end);
  candy->Later(volley.end, [candy] { AsObj(candy).MoqiuEnd(); });
  Later(volley.end, [] {
    GameSceneFX::Instance->isUsingMQ = false;
    EndVolley();
  });
}

}  // namespace mirvo

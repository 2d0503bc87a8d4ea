// Specials that the player is given: at the start of a level, with a refill of moves, and for the gift's video.
#include "board/candy_game_manage.h"
#include "board/effects/effect_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/drop_manage.h"
#include "engine/core/random.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"
#include "level/game_scene_role.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

using enum SkillType;

/// In these tables, row stripes stand for either stripes.
constexpr SkillType kStriped = SkillH;
/// By booster, and likewise by the length of a win streak.
constexpr SkillType kStartingSpecials[] = {kStriped, SkillT, SkillC};
constexpr EMProps kBoosterKeys[] = {EMProps::prop1, EMProps::prop2, EMProps::prop3};
/// Each refill after the first brings one more of them.
constexpr SkillType kRefillSpecials[] = {SkillF, kStriped, SkillT, SkillC};

std::vector<SkillType> FirstOf(std::span<const SkillType> kinds, int count) {
  return {kinds.begin(), kinds.begin() + std::clamp(count, 0, static_cast<int>(kinds.size()))};
}

}  // namespace

Routine GameScene::PlaceSpecial(SkillType kind) {
  if (kind == kStriped && Random::Game().Int(0, 2) == 1) kind = SkillV;
  const Ref<Candy> candy = Board().GetNoneCandy();
  if (!candy) co_return;
  EffectManage::Instance->PlayNewPropEff(candy);
  const int serial = candy->Serial();
  co_await Seconds(0.4f);
  // A cascade that was still running may have taken the candy; the special is owed all the same.
  const Ref<Candy> carrier = candy->Serial() == serial && candy->GetIsNone() ? candy : Board().GetNoneCandy();
  if (carrier) carrier->ChangeToSkill(kind, /*initGameSkill=*/true, /*initCandy=*/false);
}

Routine GameScene::GiveSpecials(std::vector<SkillType> kinds, bool gaveBefore) {
  CandyGameManage::InstanceManage->isInitGame = false;
  for (const SkillType kind : kinds) co_await PlaceSpecial(kind);
  if (gaveBefore || !kinds.empty()) co_await Seconds(0.6f);
  CandyGameManage::InstanceManage->isInitGame = true;
}

Routine GameScene::LetItemsFall() {
  CandyGameManage::InstanceManage->isInitGame = false;
  co_await Seconds(0.1f);
  DropManage::Instance->FallingObject();
  co_await Seconds(0.1f);
}

void GameScene::InitProp() {
  if (std::exchange(isInit, true)) return;
  LogLevel(EMLevelState::enter);
  StartRoutine(PlaceStartingSpecials());
}

Routine GameScene::PlaceStartingSpecials() {
  co_await LetItemsFall();
  UserData& player = *UserData::Instance;
  bool picked = false;
  for (int id = 1; id <= std::ssize(kStartingSpecials); ++id) {
    if (!player.GetSelectProp(id)) continue;
    picked = true;
    co_await PlaceSpecial(kStartingSpecials[id - 1]);
    // Spent once its special is on the board, and not before: a game stopped meanwhile keeps the boosters that it
    // has not placed yet. One that found no candy to carry it is spent all the same.
    player.DelUsePropByID(id);
    player.UnSelectProp(id);
    dicUsePropCount[kBoosterKeys[id - 1]] = 1;
  }
  std::vector<SkillType> kinds;
  if (std::exchange(player.playGameAD, false)) kinds.push_back(SkillC);
  const int streak = UserDataDifficult::Instance->isDifficultLevel ? 0 : player.GetNowWinningStreak();
  std::ranges::copy(FirstOf(kStartingSpecials, streak), std::back_inserter(kinds));
  co_await GiveSpecials(kinds, picked);
}

void GameScene::AddMove() {
  LevelManage::Instance->iMove = kRefillMoves;
  RefreshMove(/*isShow=*/false);
  if (++buyMoveNum > 1) StartRoutine(PlaceRefillSpecials());
  GameSceneRole::Instance->PlayAnim("AddMove", "static");
}

Routine GameScene::PlaceRefillSpecials() {
  co_await LetItemsFall();
  co_await GiveSpecials(FirstOf(kRefillSpecials, buyMoveNum - 1));
}

void GameScene::ADSRewardCallBack() {
  StartRoutine(GiveSpecials({SkillC}));
  if (const Ref<Object> button = GameSceneFX::Instance->adsObj) button->Destroy();
}

}  // namespace mirvo

// The controller's answers to the board's hooks: most pass a call on to the level scene or to the profile.
#include "board/candy_game_manage.h"
#include "board/level_manage.h"
#include "config/board_tables.h"
#include "engine/core/time.h"
#include "framework/audio/sounds.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"
#include "level/game_scene_role.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

// A strong player has won at least so many levels today, and lost fewer than so many.
constexpr int kStrongPlayerWins = 20;
constexpr int kStrongPlayerLosses = 2;

// Ties a colour to its counters through member pointers, so that counting, saving and clearing all
// run off one table. A colour without a seasonal counter has a null forSeason, which must be
// tested before use.
struct ColorCounters {
  PetTask petTask;
  int CandyGameManage::*forPet;
  /// Counts while the seasonal task is the one after the colour type.
  int CandyGameManage::*forSeason;
};

/// By colour type.
constexpr ColorCounters kColorCounters[] = {
    {PetTask::Red, &CandyGameManage::removeRedCandyNumPetTask, &CandyGameManage::removeRedCandyNum},
    {PetTask::Yellow, &CandyGameManage::removeYellowCandyNumPetTask, &CandyGameManage::removeYellowCandyNum},
    {PetTask::Blue, &CandyGameManage::removeBlueCandyNumPetTask, &CandyGameManage::removeBlueCandyNum},
    {PetTask::Green, &CandyGameManage::removeGreenCandyNumPetTask, nullptr},
};

}  // namespace

void CandyGameManage::InitGuidData() { GameGuideManage::Instance->InitGuidData(); }
bool CandyGameManage::GridCanMove(int row, int col) { return GameGuideManage::Instance->GridCanMove(row, col); }
void CandyGameManage::GuideCandyChange() { GameGuideManage::Instance->CandyChange(); }

void CandyGameManage::AddScore() { GameScene::Instance->AddScore(SkillType::None, 0); }
int CandyGameManage::GetTarget7() { return GameScene::Instance->GetTarget7Num(); }
void CandyGameManage::RefreshMove() { GameScene::Instance->RefreshMove(true); }
bool CandyGameManage::GetGameWinByChange() { return GameScene::Instance->GetGameWinByChange(); }
void CandyGameManage::RefreshTarget1() { GameScene::Instance->RefreshTarget1(false); }

// Starts the wait for the next hint afresh. CheckTip calls it too, so hints come at least one
// interval apart.
void CandyGameManage::ResetTipTime() { tipTime_ = Time::Now(); }

std::string_view CandyGameManage::GetObjFunctionByKey(std::string_view key) {
  return DataGameObj::Instance->GetContentByKeyAndType(key, GameObjType::i_Function);
}

bool CandyGameManage::GetSutong() {
  // Both must hold: 20 wins with 1 loss pass, 20 wins with 2 losses do not.
  return UserData::Instance->GetGameWinNum() >= kStrongPlayerWins &&
         UserData::Instance->GetGameLoseNum() < kStrongPlayerLosses;
}

void CandyGameManage::CandyChangeComplete(bool skillChange, Vec2 pos) {
  const int moves = GameScene::Instance->iMoveNum;
  // At exactly this many moves the worry animation plays whatever the swap was. Above it only a
  // swap with skillChange animates, and below it none does.
  if (moves == GameSceneRole::kWorryMoves) {
    GameSceneRole::Instance->PlayAnim("static_3bu", "static");
  } else if (moves > GameSceneRole::kWorryMoves && skillChange) {
    GameSceneRole::Instance->PlayAnim("skill_compose", "static");
  }
  if (!skillChange) StartRoutine(GameSceneFX::Instance->PlayADSLibao(pos.x, pos.y));
  PlaySound(AudioKey::switch_sound_1);
}

void CandyGameManage::CandyChangeFailure() { PlaySound(AudioKey::switch_sound_2); }

// Hands out the column's reserved keys one by one, from row 0 on. With keys in rows 0 and 1, the
// first two calls return those and the third returns kRandomKey. The walk ends at the first row
// without an entry, so a key beyond a gap is not reached.
std::string_view CandyGameManage::GetYuliuKey(int col) {
  LevelManage& level = *LevelManage::Instance;
  for (Cell cell{0, col}; level.YuliuObj.Contains(cell); ++cell.row) {
    // The exchange marks the key as taken in the same step that tests it, so no key is given
    // twice.
    if (!std::exchange(level.YuliuObjBool[cell], true)) return level.YuliuObj[cell];
  }
  return kRandomKey;
}

void CandyGameManage::CountRemovedCandy(int candyType) {
  // The table covers types 0 to 3; the other colours, the colour bomb and the obstacles are not
  // counted.
  if (candyType < 0 || candyType >= std::ssize(kColorCounters)) return;
  const ColorCounters& counters = kColorCounters[candyType];
  ++(this->*counters.forPet);
  // Type 2 raises the seasonal blue counter only while the task index is 3, but its pet counter in
  // any case.
  if (counters.forSeason && UserData::Instance->GetChristmasTaskIndex() == candyType + 1) ++(this->*counters.forSeason);
}

// Adds the counters to the profile but leaves them as they are, so a second call without ClearTask
// between would add the same removals again.
void CandyGameManage::SaveTask() {
  UserData& user = *UserData::Instance;
  for (const ColorCounters& counters : kColorCounters) {
    if (counters.forSeason) user.AddChristmasTaskNum(this->*counters.forSeason);
  }
  for (const ColorCounters& counters : kColorCounters) user.AddTaskNumByType(counters.petTask, this->*counters.forPet);
  user.AddTaskNumByType(PetTask::SpecialsFired, removeSkillNum);
}

void CandyGameManage::ClearTask() {
  for (const ColorCounters& counters : kColorCounters) {
    this->*counters.forPet = 0;
    if (counters.forSeason) this->*counters.forSeason = 0;
  }
  // This counter is outside the colour table, so it needs its own line here and in SaveTask.
  removeSkillNum = 0;
}

}  // namespace mirvo

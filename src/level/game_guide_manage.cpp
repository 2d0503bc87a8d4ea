/*
 * Walks through the list of steps loaded for the level, and tells the input filters what the
 * current step allows. InitGuidData loads the list, and InitGuid begins it at step 1. After that,
 * the continue button, the right booster, the end of a booster's use or a settled swap leads to
 * NextStep. Past the last step, NextStep clears isGuide, which opens the filters, and has the
 * scene set up the boosters.
 */
#include "level/game_guide_manage.h"

#include <algorithm>

#include "board/candy_game_manage.h"
#include "board/design_file.h"
#include "level/game_guide.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "level/guide_manage.h"
#include "level/level_orders.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

using enum GuideType;
using enum Firebase_EventName;

constexpr float kPollSeconds = 0.05f;

struct FunnelEvent {
  int level;
  int step;
  Firebase_EventName event;
};

// Steps count from 1, as iStep_ does. A step that is not listed here reports nothing.
constexpr FunnelEvent kFunnel[] = {
    {1, 1, New_1_Finish},   {1, 2, New_2_Finish},   {2, 1, New_4_Finish},  {2, 2, New_5_Finish},  {3, 1, New_10_Finish},
    {3, 2, New_11_Finish},  {4, 1, New_15_Finish},  {5, 1, New_19_Finish}, {5, 2, New_20_Finish}, {6, 1, New_25_Finish},
    {7, 1, New_29_Finish},  {7, 2, New_30_Finish},  {8, 1, New_35_Finish}, {8, 2, New_36_Finish}, {9, 1, New_44_Finish},
    {13, 1, New_65_Finish}, {13, 2, New_66_Finish},
};

bool IsAmong(Cell cell, const std::vector<Cell>& cells) { return std::ranges::find(cells, cell) != cells.end(); }

void Show(const GuideData& step) {
  GameGuide& overlay = *GameGuide::Instance;
  const GuideType type = step.guideType;
  Board().GuideMask->SetActive(true);
  // Only the two types that ask the player just to look get a continue button. The others go on by
  // what the player does.
  overlay.ShowPanel(type, step.panelText, step.panelPos.x, step.panelPos.y, type == LookAtGoal || type == LookAtCells);

  GuideManage::DelGuidObj();
  for (const Cell cell : step.MarkedCells()) {
    GuideManage::GuidInstantiate(cell.row, cell.col);
    if (type == TapCells) overlay.ShowShouZhiDianji(GameManage::GetPositionByRowCol(cell));
  }
  if (type == Swap) overlay.ShowShouZhi(step.MovableCells());
  if (const std::optional<int> booster = step.Booster()) {
    const Ref<BoosterButton> button = GameSceneProp::Instance->ButtonOf(*booster);
    // UseProp puts the button back to kBarOrder when this booster is picked.
    button->SetOrder(kSpotlightOrder);
    overlay.ShowShouZhiDianjiUI(button->object->Position());
  }
}

}  // namespace

void GameGuideManage::InitGuidData() {
  guideList_.clear();
  iStep_ = 0;
  // The last level may have been left in the middle of a guided swap.
  checkNextGuide_ = false;
  InitData(UserData::Instance->GetUserSelectLevel());
  // Set before the first step begins. Until InitGuid runs, CurrentStep is null while isGuide is
  // true, so the filters refuse every booster and move during the intro.
  isGuide = !guideList_.empty();
}

void GameGuideManage::InitData(int level) {
  // The caller has emptied the list, so returning here means that a difficult level has no
  // tutorial.
  if (UserDataDifficult::Instance->isDifficultLevel) return;
  try {
    const DesignFile file = DesignFile::Read(fmt::format("Guide/Guid_{}", level), DesignFile::WithoutLocal::Nothing);
    // Without a text, or when parsing throws, nothing is assigned and the list stays empty.
    if (file.text) guideList_ = file.Parse(ParseGuideFile);
  } catch (const LevelFileError& error) {
    Logger::Error("{}", error.what());
  }
}

void GameGuideManage::InitGuid() {
  iStep_ = 0;
  NextStep();
}

void GameGuideManage::NextStep() {
  ++iStep_;
  const GuideData* const step = CurrentStep();
  isGuide = step != nullptr;
  if (step) {
    ReportStep();
    Show(*step);
  } else {
    Board().GuideMask->SetActive(false);
    GameScene::Instance->InitProp();
  }
}

const GuideData* GameGuideManage::CurrentStep() const {
  // Step 1 is element 0. In a list of two, steps 1 and 2 are found, while 0 and 3 give null.
  return iStep_ >= 1 && iStep_ <= std::ssize(guideList_) ? &guideList_[static_cast<std::size_t>(iStep_ - 1)] : nullptr;
}

void GameGuideManage::ReportStep() const {
  for (const auto& [level, step, event] : kFunnel) {
    if (step == iStep_ && level == UserData::Instance->GetUserSelectLevel()) ReportOnce(event);
  }
}

bool GameGuideManage::UseProp(int propIndex) {
  if (!isGuide) return true;
  const GuideData* const step = CurrentStep();
  // A step without a booster compares unequal to every index, so it refuses them all.
  if (!step || step->Booster() != propIndex) return false;
  // Has to come before ClickContinue, which shows the next step at once: if that step points at
  // the same button, a later reset would undo its spotlight.
  GameSceneProp::Instance->ButtonOf(propIndex)->SetOrder(kBarOrder);
  GameGuide::Instance->ClickContinue();
  return true;
}

bool GameGuideManage::UseProp2(int row, int col) const {
  if (!isGuide) return true;
  const GuideData* const step = CurrentStep();
  // Only a TapCells step limits the cells. During any other step the filter lets a booster land
  // anywhere.
  return step && (step->guideType != TapCells || IsAmong({row, col}, step->MarkedCells()));
}

bool GameGuideManage::GridCanMove(int row, int col) const {
  // The current step is still the swap while its cascade runs, so without this test the same cells
  // could be moved again.
  if (checkNextGuide_) return false;
  if (!isGuide) return true;
  const GuideData* const step = CurrentStep();
  return step && step->guideType == Swap && IsAmong({row, col}, step->MovableCells());
}

void GameGuideManage::CandyChange() {
  if (!isGuide) return;
  checkNextGuide_ = true;
  GameGuide::Instance->HidePanel();
  GameScene::Instance->StartRoutine(CheckNextLevel());
}

void GameGuideManage::PropEnd() {
  // Picking the booster has already ended the step that pointed at it, so this ends the one that
  // followed, in which it was used.
  if (isGuide) GameGuide::Instance->ClickContinue();
}

Routine GameGuideManage::CheckNextLevel() {
  co_await Seconds(0.1f);
  while (Board().IsBusy()) co_await Seconds(kPollSeconds);
  // Sets the items falling, so that a board with gaps does not pass for a still one.
  CandyGameManage::InstanceManage->Update();
  while (GameScene::Instance->iTargetMoveNum > 0) co_await Seconds(kPollSeconds);
  // One more poll passes after the board is found idle, before the next step is shown.
  for (bool isStill = false; !isStill;) {
    isStill = Board().AllIdle();
    co_await Seconds(kPollSeconds);
  }
  // Cleared before NextStep, because the new step may ask for a swap, which GridCanMove refuses as
  // long as this is set.
  checkNextGuide_ = false;
  NextStep();
}

}  // namespace mirvo

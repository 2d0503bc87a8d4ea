/*
 * Runs the chest lessons. Each entry method tests its own condition and leaves the rest to Begin,
 * which marks the lesson as shown, lifts the chest above the dim layer and freezes the pager on
 * the home page. GuidClick undoes all of that, whichever lesson is open.
 */
#include "hub/level_scene_guid.h"

#include "engine/render/canvas.h"
#include "engine/scene/schema.h"
#include "framework/records/record_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scroll_view.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kStarChestLessonLevel = 2;
/// A chest's sorting order, under the dim layer and above it.
constexpr int kChestOrder = 5, kRaisedChestOrder = 15;

}  // namespace

MIRVO_COMPONENT(LevelSceneGuid);

void LevelSceneGuid::Describe(Schema& schema) {
  MIRVO_FIELDS(scrollView, starBoxLayer, levelBoxLayer, guidMask, starBoxGuid, levelBoxOpenGuid, starBoxOpenGuid);
}

// Begin is not reached at another level, so the lesson stays unmarked and can still come later.
bool LevelSceneGuid::InitGuid() {
  return UserData::Instance->GetUserLevel() == kStarChestLessonLevel && Begin("GameGuid_01", starBoxLayer, starBoxGuid);
}

bool LevelSceneGuid::LevelBoxOpenGuid() {
  return UserData::Instance->GetCanUseMgicBox() && Begin("GameGuid_02", levelBoxLayer, levelBoxOpenGuid);
}

bool LevelSceneGuid::StarBoxOpenGuid() {
  return UserData::Instance->CanUseStarBox() && Begin("GameGuid_03", starBoxLayer, starBoxOpenGuid);
}

bool LevelSceneGuid::Begin(std::string_view key, Ref<Canvas> chest, Ref<Object> hint) {
  if (RecordManager::GetBoolRecord(UserData::kTable, key, false)) return false;
  RecordManager::SaveRecord(UserData::kTable, key, true);
  isOpen = true;
  chest->order = kRaisedChestOrder;
  guidMask->SetActive(true);
  hint->SetActive(true);
  // A drag on the chest would carry the only way out of the lesson off the screen.
  scrollView->ChangePage(LevelScene::kHome, /*smooth=*/false);
  // Must follow ChangePage, which ignores calls while the pager is stopped.
  scrollView->SetStop(true);
  return true;
}

void LevelSceneGuid::GuidClick() {
  // Taps outside a lesson end here, so they cannot release a pager that something else has
  // stopped.
  if (!std::exchange(isOpen, false)) return;
  scrollView->SetStop(false);
  starBoxLayer->order = levelBoxLayer->order = kChestOrder;
  for (const Ref<Object>& part : {guidMask, starBoxGuid, levelBoxOpenGuid, starBoxOpenGuid}) part->SetActive(false);
  if (UserData::Instance->GetUserLevel() == kStarChestLessonLevel) Report(Firebase_EventName::New_7_Finish);
}

}  // namespace mirvo

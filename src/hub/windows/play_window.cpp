// The last step before a level.
#include "engine/scene/schema.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "level/windows/level_start_window.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

using enum Firebase_EventName;

/// The events for opening the window and for playing, by level.
constexpr int kFirstFunnelLevel = 3;
constexpr std::pair<Firebase_EventName, Firebase_EventName> kFunnel[] = {
    {New_8_Finish, New_9_Finish},   {New_13_Finish, New_14_Finish}, {New_17_Finish, New_18_Finish},
    {New_23_Finish, New_24_Finish}, {New_27_Finish, New_28_Finish}, {New_33_Finish, New_34_Finish},
    {New_42_Finish, New_43_Finish}, {New_50_Finish, New_51_Finish}, {New_54_Finish, New_56_Finish},
    {New_59_Finish, New_60_Finish}, {New_63_Finish, New_64_Finish},
};
constexpr int kGiftLevel = 10, kGiftOfEach = 3;

void UpFirebaseLog(bool plays) {
  const int row = UserData::Instance->GetUserSelectLevel() - kFirstFunnelLevel;
  if (row >= 0 && row < std::ssize(kFunnel)) ReportOnce(plays ? kFunnel[row].second : kFunnel[row].first);
}

bool GiveFirstBoosters() {
  if (UserDataDifficult::Instance->isDifficultLevel || UserData::Instance->GetUserLevel() != kGiftLevel) return false;
  if (RecordManager::GetBoolRecord(UserData::kTable, "GameGuid_10", false)) return false;
  // With its mark in the same save, so that it is given once.
  RecordManager::Atomically([] {
    for (int id = 1; id <= UserData::kStartingBoosters; ++id) UserData::Instance->AddUserPropByID(id, kGiftOfEach);
    RecordManager::SaveRecord(UserData::kTable, "GameGuid_10", true);
  });
  return true;
}

class PlayWindow final : public LevelStartWindow {
  void OnOpen() override {
    const bool gifted = GiveFirstBoosters();
    ShowLevel(UserData::Instance->GetPlayADNum());
    UpFirebaseLog(/*plays=*/false);
    if (gifted) StartRoutine(ExplainBoosters());
  }

  /// A frame later, when this window has finished being put on its stack.
  static Routine ExplainBoosters() {
    co_await Seconds(0.01f);
    UIManager::OpenUIWindow("PropUnlock2Window");
  }

  /// Stays in view under other windows, one of which points at its slots.
  Routine PauserAnim(UIAnimCallBack animComplete) override { return CompleteAtOnce(std::move(animComplete)); }

  void OnClickPlay() override {
    if (StartLevel()) UpFirebaseLog(/*plays=*/true);
  }

  void OnClickAD() override { StartLevelForVideo(EMAdLocaltion::playgamebooster); }

  void OnClickClose() override {
    for (int id = 1; id <= UserData::kStartingBoosters; ++id) UserData::Instance->UnSelectProp(id);
    UserDataDifficult::Instance->isDifficultLevel = false;
    UIWindowBase::OnClickClose();
  }
};

}  // namespace

MIRVO_COMPONENT(PlayWindow);

}  // namespace mirvo

// The developer console, which changes the stored profile directly. Each button passes the name of a command, and the
// input field holds the number for those that take one.
#include <algorithm>

#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "platform/ads_sdk_mgr.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

template <class... Arguments>
struct Command {
  std::string_view name;
  void (*run)(UserData& user, Arguments...);
};

void ForEachBooster(UserData& user, void (UserData::*change)(int)) {
  for (int id = 1; id <= UserData::kBoosterCount; ++id) (user.*change)(id);
}

void Repeat(UserData& user, void (UserData::*step)(), int times) {
  for (int done = 0; done < times; ++done) (user.*step)();
}

constexpr Command<> kPlainCommands[] = {
    {"AllProp", [](UserData& user) { ForEachBooster(user, &UserData::AddUserAllPropByID); }},
    {"DelAllProp", [](UserData& user) { ForEachBooster(user, &UserData::DelUseAllPropByID); }},
    {"Interstitia", [](UserData&) { AdsSdkMgr::Instance->ShowInterstitial(EMAdLocaltion::none); }},
    {"RewardVideo", [](UserData&) { AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::none); }},
    {"ADSWindow", [](UserData& user) { user.DelADSWindow(); }},
};

constexpr Command<int> kNumberCommands[] = {
    // Straight into the record, so that the level is not uploaded and starts no offer. n is the level to play, and the
    // record counts those passed before it: below the first there is no level file to play.
    {"Level", [](UserData&, int n) { RecordManager::SaveRecord(UserData::kTable, "UserLevel", std::max(n, 1) - 1); }},
    {"Gold", [](UserData& user, int n) { user.AddUserGold(n); }},
    {"Life", [](UserData& user, int n) { user.AddUserLife(n, "CDK"); }},
    {"StarNum", [](UserData& user, int n) { Repeat(user, &UserData::AddUserStarBox, n); }},
    {"JinZhu", [](UserData& user, int n) { user.AddJinzhuGoldCDK(n); }},
    {"YaoShi", [](UserData& user, int n) { Repeat(user, &UserData::AddXianshibaoxiangYaoshiNum, n); }},
    {"ChampionLevel", [](UserData& user, int n) { user.SetUserStageLevel(n); }},
    {"pet", [](UserData& user, int n) { user.AddPetFoodNum(n); }},
};

void Run(const auto& commands, std::string_view name, auto... arguments) {
  for (const auto& command : commands) {
    if (command.name == name) command.run(*UserData::Instance, arguments...);
  }
}

/// Has every screen built again from the changed records.
void Reload() { GameEntry::ChangeScene(ApplicationManager::MainScene); }

class CDKWindow final : public UIWindowBase {
  void Describe(Schema& schema) override {
    UIWindowBase::Describe(schema);
    MIRVO_FIELDS(inputField);
    MIRVO_HANDLERS(OnClickButton, OnClickHideBtn_cdkOfLevel, OnClickPet);
  }

  void OnClickButton(std::string_view name) {
    if (name == "ClearAll") {
      RecordManager::CleanAllRecord();
      UserData::Instance->InitUserData();
      return Reload();
    }
    if (name == "ClearTodySignin") return UserData::Instance->ClearTodySignin();

    Run(kPlainCommands, name);
    const std::optional<int> number = ParseNumber<int>(inputField->GetText());
    if (!number || name == "huodonglibao") return;
    Run(kNumberCommands, name, *number);
    Reload();
  }

  void OnClickHideBtn_cdkOfLevel() {
    const bool wasShown = UserData::Instance->IsShowBtn_cdkOfLevel();
    UserData::Instance->SetIsShowBtn_cdkOfLevel(!wasShown);
    GameTopTip::Show(wasShown ? "隐藏关卡内四个CDK按钮" : "展示关卡内四个CDK按钮");
  }

  void OnClickPet() { UIManager::OpenUIWindow("PetWindow"); }

  Ref<InputField> inputField;
};

}  // namespace

MIRVO_COMPONENT(CDKWindow);

}  // namespace mirvo

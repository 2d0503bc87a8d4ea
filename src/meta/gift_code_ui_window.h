// Where the player redeems a gift code from the publisher; the settings window opens it. A code of the right form goes
// to the gift-code server, whose answer names a package of the gift-code table. The package is granted at once and
// shown, and its gold flies to the hub's purse when the window closes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/language/game_text.h"
#include "framework/ui/ui_window_base.h"
#include "profile/reward_obj.h"

namespace mirvo {

class InputField;
class Text;

class GiftCodeUIWindow final : public UIWindowBase {
 public:
  /// Game seconds after a request in which no other may start, whether or not the server has answered.
  static constexpr float kBusySeconds = 3;

  /// What is wrong with the form of a code, as the player is told; nothing for a code that may be sent.
  static std::optional<GameTextKey> CodeFault(std::string_view code);

  /// A package granted, and its gold, which is owed until it lands in the purse.
  struct Redeemed {
    std::vector<RewardObj> rewards;
    int gold = 0;
  };
  /// Finds and grants the package of that number, in one save. Numbers of 1 and less name none.
  static std::optional<Redeemed> Redeem(int n);
  /// Grants the package of that number and then shows it.
  void SwitchCode(int n);
  void InitLanguage() {}

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  void Update() override;

  void OnClickCodeNext();
  void OnClickSure();
  void OnCloseBtn() { OnClickSure(); }
  /// Asks the server about the code, and redeems the package it names.
  Routine UseCode(std::string code);
  void ShowEntry(const RewardObj& entry);
  /// Flies the gold of the package to the purse, unless it is on its way already.
  void SendGold();

  Ref<Object> giftCodePlane, awardPlane, Reward, girdItems;
  Ref<InputField> InputText;
  Ref<Text> txt_title, txt_info, txt_name, txt_Placeholder, txt_btnText;
  std::vector<Ref<Object>> vecItem;
  float time = 0;
  bool IsUpLog = false;
  std::vector<RewardObj> reward;
  /// The package's gold, owed from the redeeming on (`UserData::OwePaidGold`) and not yet sent to the purse.
  int goldToSend_ = 0;
};

}  // namespace mirvo

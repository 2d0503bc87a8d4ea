// The window in which a chest is opened: the star chest, the level chest or the limited-time chest. It drops the chest
// in, bursts it open and deals one card a slot, each drawn by weight from the chest's table. The star and level chests
// then offer a second draw for a video. `UIManager::OpenTreasureChest` opens it; it never asks whether a chest is due.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "framework/ui/ui_window_base.h"
#include "profile/reward_obj.h"

namespace mirvo {

class Image;
class Random;
class Skeleton;
class Text;

/// The rows of one card, by name and weight, in the table's order: the draw depends on it.
using ChestWeights = std::vector<std::pair<std::string, int>>;

/// 1 is the star chest, 2 the level chest and 3 the limited-time chest.
inline constexpr int kStarChest = 1, kLevelChest = 2, kKeyChest = 3;

class TreasureChestWindow final : public UIWindowBase {
 public:
  static inline Ref<TreasureChestWindow> Instance;

  static constexpr int kSlots = 3;

  /// The chest's video has been watched.
  void VideoCallBack();
  /// A fresh chest of that type; in ad mode it offers the video or the close button in place of "Open".
  void InitTreasureChest(int chestType, bool adMode);
  /// Nothing: the chest leaves by its own buttons alone, which take it and pay it out. The back key does nothing here.
  void OnClickClose() override {}

  /// The row of `r`, from 0 to the sum of the weights: the first whose running total reaches it. Every row but the
  /// first and the last is drawn as often as its weight; the first once more, the last once less.
  static std::string KeyAt(const ChestWeights& weights, int r);
  /// Empty for no rows.
  static std::string GetRandomKey(const ChestWeights& weights, Random& random);
  /// The cards of a chest type, each the rows of its `Pos`.
  static std::array<ChestWeights, kSlots> SlotWeights(int chestType);
  static int GetRewardID(int chestType, std::string_view key);
  static int GetRewardNum(int chestType, std::string_view key);

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  Routine EnterAnim(UIAnimCallBack animComplete) override;
  Routine PauserAnim(UIAnimCallBack animComplete) override;
  Routine ExitAnim(UIAnimCallBack animComplete) override;

  void OnClickOpen();
  void OnClickADOpen();
  void OnClickTopClose();
  void ClickWindow();

  /// Draws the cards, or takes again the draw whose save was refused, and keeps it with the chest (taken with its first
  /// draw) in one save. Only then may a card show it.
  void BookDraw();
  void OpenChest();
  void OnChestEvent(std::string_view event);
  Routine PlayCard(int index);
  Routine ShowEnd(bool showAD);
  void ClearChest();
  void TakeChest() const;
  /// The hub's button of the chest, once it is taken.
  void ShowChestTaken() const;
  int DrawnGold() const;
  /// What is drawn, but its gold, which is owed until it lands.
  void GrantDraw(int gold) const;
  void AddReward(int id, int num) const;
  void ShowButton(Ref<Object> button, bool shown);

  Ref<Text> titleText;
  Ref<Object> bgImg;
  Ref<Object> clickBtn, clickADBtn, topCloseBtn;
  Ref<Text> btnText;
  Ref<Object> treasureChest;
  Ref<Skeleton> treasureChestAnim;
  std::array<Ref<Object>, kSlots> cards;
  Ref<Object> fx_baoxiang_lizi;

  bool clickOpen = false;
  bool playEnd = false;
  int chestType = kStarChest;
  /// The drawn row of each card, and its reward.
  std::array<std::string, kSlots> rewardKey;
  std::array<RewardObj, kSlots> rewards;
  std::array<ChestWeights, kSlots> tempLists;
  /// The draw on show is the second, earned by the video.
  bool isPlayVideo = false;
  bool isADEnd = false;
  /// The closing sequence runs.
  bool isShowEnd = false;
  bool IsCanClickBT = true;
  /// This chest has been taken with its first draw: a chest is taken once, whatever is pressed.
  bool chestTaken_ = false;
  /// The cards on hand were drawn and their save refused: Try Again grants the same draw rather than another.
  bool drawPending_ = false;
  /// The gold of the draws granted and not yet flown, which the profile owes until each coin lands.
  int owedGold_ = 0;
};

/// A card of the chest window: its back until it is turned, then the reward of one row.
class TreasureChesCard final : public Component {
 public:
  void InitCard(int chestType, std::string_view key);

  Ref<Object> Face() const;
  void Describe(Schema& schema) override;

 private:
  void Start() override;

  Ref<Image> bgImg, rewardImage;
  Ref<Text> titileText, numText;
  Ref<Object> rewardx2;
  Sprite boxImg1, boxImg2;
};

}  // namespace mirvo

// The side chain of 20 difficult levels: the player's progress towards its five milestones, the rewards of the next
// one, the claim of those reached, and the start of the next difficult level.
#pragma once

#include <array>
#include <vector>

#include "config/reward_tables.h"
#include "framework/ui/ui_window_base.h"
#include "profile/reward_obj.h"

namespace mirvo {

class Image;
class Text;

/// Where the player stands on the difficult levels, from the levels passed.
struct DifficultProgress {
  /// Milestones reached, 0 to 5.
  int reached = 0;
  /// The levels that the next milestone asks for; 0 when all are reached.
  int next = 0;
  /// The row whose rewards the window previews: the next milestone's, or the first once all are reached.
  ConfigDifficultyKey preview = ConfigDifficultyKey::A1;

  static DifficultProgress Of(int passed);
  /// The two rewards of a milestone's row.
  static std::array<RewardObj, 2> RewardsOf(ConfigDifficultyKey row);
};

class DifficultLevelWindow : public UIStillWindow {
 public:
  /// Levels passed at each milestone.
  static constexpr std::array kMilestones{3, 7, 10, 15, 20};

  /// Claims the next milestone reached and not yet claimed, and grants its rewards in the same save; nothing when none
  /// is due. Answers the rewards granted.
  static std::vector<RewardObj> ClaimNext();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnRefresh() override {}
  /// No animation: the window comes and goes at once.
  Routine ExitAnim(UIAnimCallBack animComplete) override;

  void RefreshView();
  void OnClickReward();
  void ShowRewards();
  Routine ShowPrompt();
  void OnClickContinue();
  void OnClickPlayGame();

  Ref<Text> levelText;
  Ref<Object> NomalImg, MaxImg;
  Ref<Image> nowLevelProgress;
  Ref<Text> nowLevelProgressText;
  Ref<Object> rewardNumObj;
  Ref<Text> rewardNumText;
  Ref<Object> norewardObj;
  Ref<Object> rewardMask;
  bool isClickReward = false, isReward = false, showReward = false;
  Ref<Object> playBtn;
  Ref<Object> rewardText;
  Ref<Object> topTrs;
  Ref<Object> difficultRewardObj;
  std::vector<RewardObj> showrewardList, rewardList;
  std::vector<Ref<Object>> rewardTopList;
  Ref<Object> gift_;
};

/// A reward item: its amount and its icon.
class DifficultReward : public Component {
 public:
  void Init(RewardObj reward);

  void Describe(Schema& schema) override;

 private:
  Ref<Text> rewardNum;
  Ref<Image> rewardImg;
};

}  // namespace mirvo

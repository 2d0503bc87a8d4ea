// Invites the player to like the game's page on the social network, for two each of the three boosters that a level
// starts with.
#pragma once

#include <string>

#include "engine/scene/routine.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class FacebookLikeWindow final : public UIWindowBase {
 public:
  /// The boosters that the like gives, and how many of each.
  static constexpr int kRewardBoosters[] = {1, 2, 3};
  static constexpr int kRewardCount = 2;

  /// Whether an Android application with exactly this package name is installed.
  static bool JudgeHaveApp(const std::string& pageName);

  void OnClickClose() override;
  void OnClickLike();
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override { liked_ = rewarded_ = false; }
  Routine FacebookReward();

  /// The like of this opening was given; a second press gives nothing.
  bool liked_ = false;
  /// This like took the reward, which the flight then shows.
  bool rewarded_ = false;
};

}  // namespace mirvo

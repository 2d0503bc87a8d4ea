// Grants rewards: one by its id, those of the daily sign-in and of the free-rewards videos, and five more moves.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "config/reward_tables.h"
#include "engine/scene/component.h"
#include "profile/reward_obj.h"

namespace mirvo {

class RewardManager : public Component {
 public:
  static inline Ref<RewardManager> Instance;

  /// The start-up hook.
  static void Init();

  /// Lives or boosters, without a flight. Callers grant gold and infinite life themselves.
  static void AddReward(int id, int num);
  /// One pair of cells of a sign-in day; nothing when it is empty.
  static std::optional<RewardObj> GetReward(std::string_view key, ConfigSign7Type type1, ConfigSign7Type type2);

  /// Today's sign-in rewards, doubled after a video. Nothing once today is claimed.
  void SigninReward(bool isAD);
  /// The reward of the free-rewards video that was just watched.
  void ADSReward();

  /// The gold that the next five moves cost in the running level.
  static int MovePrice();
  void BuyMove();
  void BuyMoveAD();

 private:
  void Awake() override { Instance = this; }

  /// Grants the rewards in one save with `book`, which books them (the day claimed, the video counted): the gold owed,
  /// the rest at once. Only once that is kept does `kept` change the screen, such as closing the window that offered
  /// them; then the gold flies to its counter, all of it at once, and the rest is shown flying together only when
  /// there is no gold.
  static void GrantOnHub(std::span<const RewardObj> rewards, const std::function<void()>& book,
                         const std::function<void()>& kept);
  static void Revive();
};

}  // namespace mirvo

// The one video that the win window offers: the missing stars, or a reward drawn from the table.
#pragma once

#include <optional>

#include "platform/ad_placement.h"
#include "profile/reward_obj.h"

namespace mirvo {

struct WinOffer {
  /// Chooses for the level that has just been booked, and counts an offer of stars for the day.
  static WinOffer Choose();

  /// Without one, the offer is the missing stars.
  std::optional<RewardObj> reward;

  /// Nothing for a reward that no video gives.
  std::optional<EMAdLocaltion> Placement() const;
  /// The template of its icon.
  std::string IconPath() const;
  void GrantReward() const;
};

}  // namespace mirvo

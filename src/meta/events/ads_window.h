// Three free videos a day, one after the other with a rest between them, each for a reward drawn once a day. The
// richer the player, the more the rewards lean to boosters and lives over gold.
#pragma once

#include <array>
#include <string>

#include "framework/ui/ui_window_base.h"
#include "platform/ad_placement.h"

namespace mirvo {

class Image;
class Text;
class UserData;

class ADSWindow final : public UIWindowBase {
 public:
  static constexpr int kVideos = 3;

  /// The day's rewards, "id|num#id|num#id|num#id2|num2#table": one for each of the first two videos, two for the third,
  /// and the reward table they came from. Drawn and stored at the day's first asking.
  static std::string GetReward();
  /// The reward table for the player's wealth, 1 to 3. Gold leads to the second, and tools besides to the third; a
  /// player rich in everything gets either of those two.
  static int RewardTableOf(const UserData& player);

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void Update() override;
  void OnClickFreeADS();

  /// After `watched` videos: claimed marks on them, and the next one offered once its rest is over. The first video of
  /// all rests too, from the first time the window asks for its rest; that rest stays over for good, so the first video
  /// of each later day is offered at once.
  void OfferNext(int watched);
  /// The placement of video `video` (1 to 3) with the day's table.
  void PlaceVideo(int video);
  void ShowLocks();

  /// One part of each video's row.
  using Videos = std::array<Ref<Object>, kVideos>;
  Videos Claimed() const { return {rewardImage1, rewardImage2, rewardImage3}; }
  Videos Buttons() const { return {freeBtn1, freeBtn2, freeBtn3}; }
  Videos Rests() const { return {timeImage1, timeImage2, timeImage3}; }

  Ref<Image> icon1, icon2, icon3_1, icon3_2;
  Ref<Text> iconText1, iconText2, iconText3_1, iconText3_2;
  Ref<Object> rewardImage1, rewardImage2, rewardImage3;
  Ref<Object> freeBtn1, freeBtn2, freeBtn3;
  Ref<Object> timeImage1, timeImage2, timeImage3;
  Ref<Text> timeText1, timeText2, timeText3;
  /// What a video that is still to come shows in place of all three.
  Ref<Object> lockImage1, lockImage2, lockImage3;

  EMAdLocaltion adLocaltion = EMAdLocaltion::adswindows1_1;
  int rewardTable = 1;
};

}  // namespace mirvo

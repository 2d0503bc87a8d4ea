// The rows of the leaderboard page's three lists.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class Text;
struct SocialResult;

/// What every row shows of its place: a medal for the first three, the number from the fourth on.
class LeaderboardRow : public Component {
 public:
  void Describe(Schema& schema) override;

  /// Medals 1 to 3, and the place from 4 on.
  Ref<Object> index1, index2, index3;
  Ref<Text> index4;

 protected:
  /// `index` counts from 0.
  void ShowPlace(int index);
};

class PlayerInfoItem final : public LeaderboardRow {
 public:
  void InitPlayerInfo(int index, const User& user);
  void Describe(Schema& schema) override;

  Ref<Object> isMeObj;
  Ref<Text> nomalNameText, nomalTeamText, meNameText, meTeamText;
  Ref<Image> iconImage;
  Ref<Text> levelText, levelText1;
  /// For other players, then for the player.
  std::vector<Color> colors;
};

class TeamsInfoItem final : public LeaderboardRow {
 public:
  void InitTeamsInfo(int index, const Team& team);
  void Describe(Schema& schema) override;

  Ref<Object> isMeObj;
  Ref<Text> nomaTeamText, meTeamText;
  Ref<Image> iconImage;
  Ref<Text> scoreText, scoreText1;
  /// For other teams, then for the player's.
  std::vector<Color> colors;
};

class FriendInfoItem final : public LeaderboardRow {
 public:
  void InitFriend(int index, const FaceBookUser& fbUser);
  void GetUserInfoCallback(const SocialResult& result);
  void ProfilePhotoCallback(const SocialResult& result);
  Routine fetchProfilePic(std::string url);
  void Describe(Schema& schema) override;

  Ref<Image> iconImage, img_frame;
  Ref<Text> nameText, levelText;
  /// For the player's own row, then for a friend's.
  std::vector<Sprite> frames;
};

}  // namespace mirvo

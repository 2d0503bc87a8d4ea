/*
 * Fills one leaderboard row from one record: place, badge or picture, name, and level or score,
 * with a different look for the player's own. The list builders instantiate a row's template and
 * call its Init method with an index that counts from 0. Player and team rows take their texts
 * from the record, while a friend's row starts with a general label and asks the social network
 * for the name and the picture, each answer filling its own part whenever it comes.
 */
#include "social/leaderboard_rows.h"

#include <fmt/format.h>

#include "engine/net/http.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "services/service.h"
#include "services/social_network.h"
#include "social/create_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// The colour of a row: the first for the others, the second for the player's own.
Color RowColor(const std::vector<Color>& colors, bool own) {
  if (colors.empty()) return Color{1, 1, 1, 1};
  // The index is held to the last colour there is: with a single colour, the player's own row gets
  // min(1, 0) = 0, the same as the others.
  return colors[std::min<std::size_t>(own ? 1 : 0, colors.size() - 1)];
}

/// The label takes the colour, and so do the outline and the shadow of the number beside it.
void Tint(const Ref<Text>& label, const Ref<Text>& number, Color color) {
  label->color = color;
  number->outlineColor = color;
  number->shadowColor = color;
}

/// The name alone on its line, in the middle of the row, when there is no team line under it.
void CentreAlone(const Ref<Text>& name, float x, const Ref<Text>& team) {
  name->object->SetLocalPosition({x, 0});
  team->object->SetActive(false);
}

}  // namespace

MIRVO_COMPONENT(PlayerInfoItem);
MIRVO_COMPONENT(TeamsInfoItem);
MIRVO_COMPONENT(FriendInfoItem);

void LeaderboardRow::Describe(Schema& schema) { MIRVO_FIELDS(index1, index2, index3, index4); }

void LeaderboardRow::ShowPlace(int index) {
  // The qualifier is needed: a plain ShowPlace would find this member, which hides the free
  // function of that name.
  mirvo::ShowPlace(index, {index1, index2, index3}, index4->object, *index4);
}

void PlayerInfoItem::Describe(Schema& schema) {
  // The base adds the four place fields; without this call ShowPlace would have no described
  // labels to work on.
  LeaderboardRow::Describe(schema);
  MIRVO_FIELDS(isMeObj, nomalNameText, nomalTeamText, meNameText, meTeamText, iconImage, levelText, levelText1, colors);
}

void PlayerInfoItem::InitPlayerInfo(int index, const User& user) {
  nomalNameText->SetWrittenText(user.name);
  meNameText->SetWrittenText(user.name);
  isMeObj->SetActive(false);
  ShowPlace(index);
  ShowBadge(*iconImage, user.badge);
  levelText->SetText(user.level);
  Tint(levelText1, levelText, RowColor(colors, false));

  const TeamManager* teams = TeamManager::Instance.Get();
  // Without a team manager or a signed-in user, no row counts as the player's own, and all are
  // drawn as other players'.
  const bool own = teams && teams->firebaseUser && teams->firebaseUser->uid == user.uid;
  if (own) {
    isMeObj->SetActive(true);
    Tint(levelText1, levelText, RowColor(colors, true));
    if (!user.teamName.empty()) {
      meTeamText->SetWrittenText(user.teamName);
    } else {
      // The name moves to the x of the team label it replaces, whereas the branch for other
      // players keeps the name's own x and changes only its height.
      CentreAlone(meNameText, meTeamText->object->LocalPosition().x, meTeamText);
    }
  } else if (!user.teamName.empty()) {
    nomalTeamText->SetWrittenText(user.teamName);
  } else {
    CentreAlone(nomalNameText, nomalNameText->object->LocalPosition().x, nomalTeamText);
  }
}

void TeamsInfoItem::Describe(Schema& schema) {
  LeaderboardRow::Describe(schema);
  MIRVO_FIELDS(isMeObj, nomaTeamText, meTeamText, iconImage, scoreText, scoreText1, colors);
}

void TeamsInfoItem::InitTeamsInfo(int index, const Team& team) {
  isMeObj->SetActive(false);
  nomaTeamText->SetWrittenText(team.name);
  meTeamText->SetWrittenText(team.name);
  Tint(scoreText1, scoreText, RowColor(colors, false));
  ShowBadge(*iconImage, team.badge);
  scoreText->SetText(team.score);
  ShowPlace(index);
  const TeamManager* teams = TeamManager::Instance.Get();
  // Compared by id, so another team with the same name is not marked as the player's.
  if (teams && teams->firebaseTeam && teams->firebaseTeam->teamId == team.teamId) {
    isMeObj->SetActive(true);
    Tint(scoreText1, scoreText, RowColor(colors, true));
  }
}

void FriendInfoItem::Describe(Schema& schema) {
  LeaderboardRow::Describe(schema);
  MIRVO_FIELDS(iconImage, img_frame, nameText, levelText, frames);
}

// A friend who has no backup comes here with level 0 and so shows 1.
void FriendInfoItem::InitFriend(int index, const FaceBookUser& fbUser) {
  ShowPlace(index);
  // The backup keeps the levels passed; the row shows the level that the friend plays.
  levelText->SetText(fbUser.level + 1);
  auto& network = Service<SocialNetwork>();
  // With redirect=false the network answers with JSON that holds the picture's address, not with
  // the picture itself; ProfilePhotoCallback reads the address and starts the download.
  network.GraphGet(fmt::format("/{}/picture?redirect=false", fbUser.id), {this, &FriendInfoItem::ProfilePhotoCallback});

  nameText->tags = false;
  const bool own = fbUser.id == RecordManager::GetStringRecord("Team", "facebookID", "");
  // The player's own look comes first here, the reverse of the colors lists. With fewer than two
  // frames the template's sprite stays.
  if (frames.size() >= 2) img_frame->sprite = frames[own ? 0 : 1];
  if (own) {
    nameText->SetText(GameText(GameTextKey::Leaderboard_you));
    return;
  }
  // Stands until the name arrives, and stays if that request fails.
  nameText->SetText(GameText(GameTextKey::Leaderboard_friend));
  network.GraphGet(fmt::format("/{}?fields=id,name", fbUser.id), {this, &FriendInfoItem::GetUserInfoCallback});
}

void FriendInfoItem::GetUserInfoCallback(const SocialResult& result) {
  if (!result.Ok() || !nameText) return;
  const auto name = result.body.find("name");
  nameText->SetWrittenText(name != result.body.end() && name->is_string() ? name->get<std::string>() : "");
}

void FriendInfoItem::ProfilePhotoCallback(const SocialResult& result) {
  if (!result.Ok()) return;
  // On a const json, operator[] requires a key that exists, so contains has to come first.
  const nlohmann::json* data = result.body.is_object() && result.body.contains("data") ? &result.body["data"] : nullptr;
  if (!data || !data->is_object() || !data->contains("url") || !(*data)["url"].is_string()) return;
  StartRoutine(fetchProfilePic((*data)["url"].get<std::string>()));
}

// The address is taken by value so that the coroutine keeps its own copy across co_await, when the
// answer it was read from may be gone.
Routine FriendInfoItem::fetchProfilePic(std::string url) {
  const HttpResponse response = co_await Http::Get(url);
  if (!response.Ok()) co_return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
  // A picture that does not decode leaves the template's.
  if (const Sprite picture = Sprite::Decode({bytes, response.body.size()})) iconImage->sprite = picture;
}

}  // namespace mirvo

/*
 * Switches the leaderboard page between its loading, no-connection and list views, and between the
 * players, teams and friends tabs. A tab click clears old rows, shows that tab's header and view,
 * and hands over to the tab's own component, which reads the records, builds rows under the
 * parents held here and calls back ShowIfEmpty. isInitLeaderboard lets the first fill happen once
 * until the connection is lost, and isSelectFriends tells the friends component whether its tab is
 * the chosen one.
 */
#include "social/leaderboard_manager.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "platform/aliyun_log.h"
#include "social/team_manager.h"

namespace mirvo {

MIRVO_COMPONENT(LeaderboardManager);

void LeaderboardManager::Describe(Schema& schema) {
  MIRVO_FIELDS(loadingObj, leaderboardObj, nointernetObj, playersObj, teamsObj, friendsObj, selectImage, playersInfo,
               teamsInfo, friendsInfo, playersView, teamsView, friendsView, playersParent, teamsParent, friendsParent,
               playersEmpty, teamsEmpty, friendsEmpty);
  MIRVO_HANDLERS(OnClickPlayersBtn, OnClickTeamsBtn, OnClickFriendsBtn);
}

void LeaderboardManager::Awake() {
  Instance = this;
  loadingObj->SetActive(true);
  leaderboardObj->SetActive(false);
  nointernetObj->SetActive(false);
  isInitLeaderboard = false;
  isSelectFriends = false;
}

void LeaderboardManager::InitLeaderboard() {
  const TeamManager* teams = TeamManager::Instance.Get();
  // A call that comes before the team login has ended does nothing and is not remembered, so it
  // has to be made again. Once the page is filled, further calls return here and leave the player
  // on the tab they chose.
  if (!teams || !teams->isInitTeam || isInitLeaderboard) return;
  loadingObj->SetActive(false);
  nointernetObj->SetActive(false);
  leaderboardObj->SetActive(true);
  OnClickPlayersBtn();
  isInitLeaderboard = true;
  isSelectFriends = false;
}

void LeaderboardManager::NoInternet() {
  nointernetObj->SetActive(true);
  loadingObj->SetActive(false);
  leaderboardObj->SetActive(false);
  isSelectFriends = false;
  // Filled again once the team page has found its connection.
  isInitLeaderboard = false;
}

void LeaderboardManager::OnClickPlayersBtn() {
  RemoveTransformObj(playersParent);
  RemoveTransformObj(friendsParent);
  SetView(true, false, false);
  if (LeaderboardPlayers::Instance) LeaderboardPlayers::Instance->InitPlayers();
  isSelectFriends = false;
}

void LeaderboardManager::OnClickTeamsBtn() {
  AliyunLog::Instance->TeamRankLog(EMTeamRankType::Teams);
  RemoveTransformObj(teamsParent);
  RemoveTransformObj(friendsParent);
  SetView(false, true, false);
  if (LeaderboardTeams::Instance) LeaderboardTeams::Instance->InitLeaderboardTeams();
  isSelectFriends = false;
}

void LeaderboardManager::OnClickFriendsBtn() {
  // Set before the call below, since InitLeaderboardFriends reads it and fills nothing while it is
  // false.
  isSelectFriends = true;
  RemoveTransformObj(friendsParent);
  SetView(false, false, true);
  if (LeaderboardFriends::Instance) LeaderboardFriends::Instance->InitLeaderboardFriends();
}

void LeaderboardManager::SetView(bool isplayers, bool isteams, bool isfriends) {
  playersInfo->SetActive(isplayers);
  playersView->SetActive(isplayers);
  teamsInfo->SetActive(isteams);
  teamsView->SetActive(isteams);
  friendsInfo->SetActive(isfriends);
  friendsView->SetActive(isfriends);
  // Needs two sprites, the chosen look first; at() throws on a shorter list.
  const auto look = [this](bool chosen) { return selectImage.at(chosen ? 0 : 1); };
  playersObj->sprite = look(isplayers);
  teamsObj->sprite = look(isteams);
  friendsObj->sprite = look(isfriends);
}

void LeaderboardManager::RemoveTransformObj(const Ref<Object>& trs) {
  // Out of the layout at once; gone at the end of the frame.
  for (const Ref<Object>& row : trs->Children()) row->SetActive(false);
  trs->DestroyChildren();
  // The note is hidden rather than shown, because a cleared list still awaits its rows; the
  // builder calls ShowIfEmpty again with the real result.
  if (Instance) Instance->ShowIfEmpty(trs, false);
}

void LeaderboardManager::ShowIfEmpty(const Ref<Object>& trs, bool empty) {
  const std::pair<Ref<Object>, Ref<Object>> notes[] = {
      {playersParent, playersEmpty}, {teamsParent, teamsEmpty}, {friendsParent, friendsEmpty}};
  for (const auto& [list, note] : notes) {
    if (list == trs) note->SetActive(empty);
  }
}

}  // namespace mirvo

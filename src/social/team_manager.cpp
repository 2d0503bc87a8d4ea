#include "social/team_manager.h"

#include <memory>

#include "engine/core/per_run.h"
#include "engine/scene/schema.h"
#include "social/network_probe.h"

namespace mirvo {
namespace {

struct NetworkChecked {
  bool over = false;
};

}  // namespace

bool& TeamManager::isCheckNetworkOver() { return PerRun<NetworkChecked>().over; }

Routine TeamManager::CheckNetwrok() {
  if (isCheckNetworkOver()) {
    if (Instance) Instance->InitTeam();
    co_return;
  }
  const auto through = std::make_shared<bool>(false);
  co_await ProbeGetsThrough("team.probe_url", through);
  if (!*through) {
    ShowNoConnection();
    co_return;
  }
  isCheckNetworkOver() = true;
  if (Instance) Instance->InitTeam();
}

Routine TeamManager::CheckNetwrok(std::function<void()> action) {
  return CheckNetworkThen("team.probe_url", std::move(action), /*closeAfter=*/0.1f);
}

}  // namespace mirvo

namespace mirvo {

MIRVO_COMPONENT(TeamManager);

void TeamManager::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(lockParent, nointernetParent, loadingParent, createTeamParent, myTeamParent);
}

void TeamManager::InitTeamManager() {}                             // TODO: the login chain's first step.
void TeamManager::InitTeam() {}                                    // TODO: the loading view, then the database.
void TeamManager::InitFirebaseEnd() {}                             // TODO: read "TeamState".
void TeamManager::GetFireabseEnd(const std::string& /*state*/) {}  // TODO: go on only when it is on.
void TeamManager::InitUser() {}                                    // TODO: the player's record.
void TeamManager::InitUserEnd(std::optional<User> /*user*/) {}     // TODO: publish the level, read the team.
void TeamManager::InitUserFaulted() {}                             // TODO: the debug line.
void TeamManager::GetTeamEnd(std::optional<Team> /*team*/) {}      // TODO: open the own-team panel.
void TeamManager::SetMyTeam(std::optional<Team> team) { firebaseTeam = std::move(team); }  // TODO: the online count.
void TeamManager::ShowCreateTeam() {}                                                      // TODO: the no-team panel.
void TeamManager::ShowMyTeam() {}                                                          // TODO: the own-team panel.
void TeamManager::NoInternet() {}                  // TODO: the no-connection view.
void TeamManager::CreateUserEnd(User /*user*/) {}  // TODO: keep the record, and go on.
void TeamManager::JoinTeam(Team /*team*/) {}       // TODO: the own-team panel and the notice.
void TeamManager::OnSendJoinedMessage(const std::string& /*teamId*/, const User& /*user*/) {}  // TODO
void TeamManager::OnSendLeftMessage(const std::string& /*teamId*/, const User& /*user*/) {}    // TODO
void TeamManager::OnSendkickMessage(const std::string& /*teamId*/, const User& /*user*/) {}    // TODO

}  // namespace mirvo

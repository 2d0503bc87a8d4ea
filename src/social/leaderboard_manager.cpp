#include "social/leaderboard_manager.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(LeaderboardManager);
MIRVO_COMPONENT(LeaderboardFriends);

void LeaderboardManager::InitLeaderboard() {}  // TODO: the players tab, once the team login has ended.
void LeaderboardManager::NoInternet() {}       // TODO: the no-connection view.

void LeaderboardFriends::InitLeaderboardFriends() {}  // TODO: the friends and their backups.

}  // namespace mirvo

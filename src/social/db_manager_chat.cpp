// The requests of the team's chat.
#include "social/db_manager.h"

namespace mirvo {

void DBManager::UpMyTeam() {}  // TODO: read the team again.
void DBManager::OnSendMessage(int /*messageType*/, const std::string& /*teamId*/, const std::string& /*userId*/,
                              const std::string& /*userName*/, const std::string& /*text*/) {}  // TODO: post.

}  // namespace mirvo

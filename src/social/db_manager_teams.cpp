// The requests of the login chain and of the team operations.
#include "social/db_manager.h"

namespace mirvo {

void DBManager::GetFirebaseState() {}                                     // TODO
void DBManager::InitUser(const std::string& /*userId*/) {}                // TODO
void DBManager::GetTeam(const std::string& /*teamId*/, bool /*flag*/) {}  // TODO
void DBManager::GetRandomTeam() {}                                        // TODO
void DBManager::SearchTeam(const std::string& /*name*/) {}                // TODO
void DBManager::MyTeamSearchTeam(const std::string& /*name*/) {}          // TODO
void DBManager::CreateUser(const std::string& /*name*/) {}                // TODO
void DBManager::CreateTeam(const std::string& /*name*/, const std::string& /*teamInfo*/, const std::string& /*badge*/,
                           bool /*isOpen*/, int /*openLevel*/) {}  // TODO
void DBManager::JoinTeam(const Team& /*team*/) {}                  // TODO
void DBManager::UserExitTeam(User /*user*/, Team /*team*/) {}      // TODO
void DBManager::ExitTeamEnd() {}                                   // TODO
void DBManager::KickUser() {}                                      // TODO
void DBManager::KickUserEnd() {}                                   // TODO

}  // namespace mirvo

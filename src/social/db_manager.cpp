#include "social/db_manager.h"

#include <utility>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "framework/singleton.h"
#include "services/service.h"
#include "social/network_probe.h"
#include "social/team_helps.h"
#include "social/team_manager.h"

namespace mirvo {

MIRVO_STARTUP_HOOK(DBManager, Init);
MIRVO_COMPONENT(DBManager);

void DBManager::Init() { Instance = CreateKept<DBManager>("[DBManager]"); }

void DBManager::InitFirebase() {
  Logger::Info("DBManager::InitFirebase: checking the cloud database");
  CloudDatabase* database = nullptr;
  try {
    database = &Service<CloudDatabase>();
  } catch (const std::exception& error) {
    Logger::Error("Could not resolve all Firebase dependencies: {0}", error.what());
    return ShowNoConnection();
  }
  database->CheckDependencies(_actionQueue.HandOver([this, database](bool available) {
    if (!available) {
      // A server that is down or a file that can't be read: the pages say so, and look for it again. The log has it
      // once, and not again at each look.
      if (!std::exchange(toldUnavailable_, true)) {
        Logger::Error("Could not resolve all Firebase dependencies: {0}", "Unavailable");
      } else {
        Logger::Info("DBManager::InitFirebase: the cloud database is still unavailable");
      }
      return ShowNoConnection();
    }
    toldUnavailable_ = false;
    Logger::Info("DBManager::InitFirebase: the cloud database is available");
    app = database;
    dbRef = CloudRef(*database);
    if (!std::exchange(helpsSettled_, true)) SettleHelpsLeftUnderWay();
    if (TeamManager::Instance) TeamManager::Instance->InitFirebaseEnd();
  }));
}

}  // namespace mirvo

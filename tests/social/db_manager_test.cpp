/*
 * Checks how the database's root is set up and how requests made from it are answered.
 * InitFirebase opens the database on a worker, and its result, like later answers, is taken over
 * in a frame. So the tests wait for the workers first and run a frame second; the other way round,
 * the answer could still be waiting.
 */
#include "social/db_manager.h"

#include <filesystem>
#include <fstream>

#include "engine/core/background_work.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DBManagerTest : public EngineTest {
 protected:
  void Start() {
    engine->Boot("Empty");
    RunFrames(1);
  }

  /// Lets the database answer, and the answers be taken over.
  void Settle() {
    ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    RunFrames(1);
  }
};

TEST_F(DBManagerTest, FindsTheDatabaseInTheDataFolderAndReachesItFromTheRoot) {
  Start();
  const Ref<Object> kept = Object::Find("[DBManager]");
  ASSERT_TRUE(kept);
  ASSERT_TRUE(DBManager::Instance);
  EXPECT_EQ(kept->Get<DBManager>(), DBManager::Instance);
  EXPECT_FALSE(DBManager::Instance->dbRef);

  DBManager::Instance->InitFirebase();
  EXPECT_FALSE(DBManager::Instance->dbRef) << "set on a worker";
  Settle();
  ASSERT_TRUE(DBManager::Instance->dbRef);
  EXPECT_TRUE(std::filesystem::exists(device.dataFolder + "/Services/cloud.sqlite3"));

  // A request by child steps from the root, answered in the drain.
  std::vector<std::string> heard;
  const CloudRef state = DBManager::Instance->dbRef.Child("TeamState");
  EXPECT_EQ(state.Path(), "TeamState");
  // The suffix is part of the first key, and only the second step adds a slash.
  EXPECT_EQ(DBManager::Instance->dbRef.Child("Users" + std::string("hk")).Child("u1").Path(), "Usershk/u1");
  state.Get(DBManager::Instance->ActionQueueOf().HandOver([&](CloudOutcome outcome, CloudSnapshot snapshot) {
    heard.push_back(std::string(EnumName(outcome)) + " " + snapshot.value->dump());
  }));
  // No frame runs here, so the answer is ready but the callback must not have been called yet.
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
  EXPECT_TRUE(heard.empty());
  RunFrames(1);
  // A new database already holds true under TeamState.
  EXPECT_THAT(heard, ElementsAre("Completed true"));
}

TEST_F(DBManagerTest, ADatabaseThatCannotBeUsedLeavesTheRootEmpty) {
  OverrideSetting("cloud.url", "sqlite:" + device.dataFolder + "/Blocked/cloud.sqlite3");
  // A file takes the name of the folder that the path needs, so the database inside it can't be
  // made.
  std::ofstream(device.dataFolder + "/Blocked") << "not a folder";
  Start();
  DBManager::Instance->InitFirebase();
  Settle();
  EXPECT_FALSE(DBManager::Instance->dbRef);
  // The cause comes first, then the failed start.
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("can't be opened"), "Could not resolve all Firebase dependencies: Unavailable"));
}

TEST_F(DBManagerTest, AnAddressOfNoKnownKindIsAClearError) {
  OverrideSetting("cloud.url", "mysql://somewhere");
  Start();
  DBManager::Instance->InitFirebase();
  Settle();
  EXPECT_FALSE(DBManager::Instance->dbRef);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cloud.url must start with \"sqlite:\" or \"postgresql://\"")));
}

}  // namespace
}  // namespace mirvo

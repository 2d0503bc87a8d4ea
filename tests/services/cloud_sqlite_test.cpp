#include "services/cloud_sqlite.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cloud_database_contract.h"
#include "driver/scratch_folder.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

CloudDatabaseMaker SqliteFiles() {
  return {"a SQLite file", [] {
            auto folder = std::make_shared<ScratchFolder>();
            return std::function([folder] { return MakeSqlite(folder->Path() + "/Services/cloud.sqlite3"); });
          }};
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CloudDatabaseContract, testing::Values(SqliteFiles()));

TEST(CloudSqlite, AnotherProcessOnTheFileIsHeard) {
  const ScratchFolder folder;
  const std::string file = folder.Path() + "/cloud.sqlite3";
  // The other process is made first, while this one has no threads that it could inherit halfway; it writes once
  // this one listens.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    close(go[1]);
    char ready = 0;
    if (read(go[0], &ready, 1) != 1) _exit(2);
    const auto db = MakeSqlite(file);
    Answer<CloudOutcome> done;
    db->Set("Messages/t1/m2", {{"text", "from afar"}}, done.Callback());
    _exit(std::get<0>(done.Wait()) == CloudOutcome::Completed ? 0 : 1);
  }
  close(go[0]);

  Heard heard;  // Outlives the client that calls it.
  const auto db = MakeSqlite(file);
  Answer<CloudOutcome> written;
  db->Set("Messages/t1/m1", {{"text", "here"}}, written.Callback());
  ASSERT_EQ(std::get<0>(written.Wait()), CloudOutcome::Completed);
  db->ListenToChildren("Messages/t1", {}, heard.Callback());
  ASSERT_THAT(heard.WaitFor(1), ElementsAre(R"(Added m1 {"text":"here"})"));

  ASSERT_EQ(write(go[1], "!", 1), 1);
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_THAT(heard.WaitFor(2, /*from=*/1), ElementsAre(R"(Added m2 {"text":"from afar"})"));
}

TEST(CloudSqlite, AFileThatCannotBeOpenedFaultsEveryRequest) {
  const ScratchFolder folder;
  std::ofstream(folder.Path() + "/Services") << "not a folder";
  const auto db = MakeSqlite(folder.Path() + "/Services/cloud.sqlite3");

  Answer<bool> available;
  db->CheckDependencies(available.Callback());
  EXPECT_FALSE(std::get<0>(available.Wait()));
  Answer<CloudOutcome, CloudSnapshot> read;
  db->Get("TeamState", read.Callback());
  EXPECT_EQ(std::get<0>(read.Wait()), CloudOutcome::Faulted);
  Answer<CloudOutcome> write;
  db->Set("TeamState", true, write.Callback());
  EXPECT_EQ(std::get<0>(write.Wait()), CloudOutcome::Faulted);
}

TEST(CloudSqlite, KeepsTheTreeAndTheOperatorsSwitchAcrossOpenings) {
  const ScratchFolder folder;
  const std::string file = folder.Path() + "/cloud.sqlite3";
  {
    const auto db = MakeSqlite(file);
    Answer<CloudOutcome> off, team;
    db->Set("TeamState", "false", off.Callback());
    db->Set("Team/t1", {{"name", "Kiwis"}}, team.Callback());
    ASSERT_EQ(std::get<0>(team.Wait()), CloudOutcome::Completed);
  }
  const auto db = MakeSqlite(file);
  Answer<CloudOutcome, CloudSnapshot> root;
  db->Get("", root.Callback());
  EXPECT_EQ(std::get<1>(root.Wait()).value, json({{"Team", {{"t1", {{"name", "Kiwis"}}}}}, {"TeamState", "false"}}));
}

}  // namespace
}  // namespace mirvo

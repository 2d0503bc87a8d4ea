// The contract of the cloud database on the PostgreSQL server that MIRVO_TEST_POSTGRES_URL names (./check starts one).
// Without one, no test of it is made.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>

#include "cloud_database_contract.h"
#include "services/cloud_postgres.h"

namespace mirvo {
namespace {

/// A database of its own on the server for one test, dropped when its last client has been made and let go.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(const std::string& server) : admin_(PQconnectdb(server.c_str())) {
    static int made = 0;
    name_ = fmt::format("mirvo_contract_{}_{}", getpid(), ++made);
    Admin("CREATE DATABASE " + name_);
    url_ = fmt::format("{}/{}", server.substr(0, server.rfind('/')), name_);
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;
  ~ScratchDatabase() {
    Admin(fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name_));
    PQfinish(admin_);
  }

  const std::string& Url() const { return url_; }

 private:
  void Admin(const std::string& sql) {
    PGresult* result = PQexec(admin_, sql.c_str());
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK) << PQerrorMessage(admin_);
    PQclear(result);
  }

  PGconn* admin_;
  std::string name_;
  std::string url_;
};

std::vector<CloudDatabaseMaker> PostgresServers() {
  const char* server = std::getenv("MIRVO_TEST_POSTGRES_URL");
  if (!server || !*server) return {};
  return {{"a PostgreSQL server", [server = std::string(server)] {
             auto database = std::make_shared<ScratchDatabase>(server);
             return std::function([database] { return MakePostgres(database->Url()); });
           }}};
}

}  // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CloudDatabaseContract);
INSTANTIATE_TEST_SUITE_P(Postgres, CloudDatabaseContract, testing::ValuesIn(PostgresServers()));

}  // namespace mirvo

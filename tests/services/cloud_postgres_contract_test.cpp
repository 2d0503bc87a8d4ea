// The contract of the cloud database on the PostgreSQL server that MIRVO_TEST_POSTGRES_URL names (./check starts one).
// Without one, no test of it is made.
#include "cloud_database_contract.h"
#include "scratch_postgres.h"
#include "services/cloud_postgres.h"

namespace mirvo {
namespace {

std::vector<CloudDatabaseMaker> PostgresServers() {
  const std::string server = TestPostgresServer();
  if (server.empty()) return {};
  return {{"a PostgreSQL server", [server] {
             auto database = std::make_shared<ScratchPostgres>(server);
             return std::function([database] { return MakePostgres(database->Url()); });
           }}};
}

}  // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CloudDatabaseContract);
INSTANTIATE_TEST_SUITE_P(Postgres, CloudDatabaseContract, testing::ValuesIn(PostgresServers()));

}  // namespace mirvo

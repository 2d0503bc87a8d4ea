// The contract of the cloud database on the PostgreSQL server that MIRVO_TEST_POSTGRES_URL names (./check starts one).
// Without one, its tests skip: they are listed all the same, so that a test list made without a server holds them.
#include "cloud_database_contract.h"
#include "scratch_postgres.h"
#include "services/cloud_postgres.h"

namespace mirvo {
namespace {

const CloudDatabaseMaker kPostgresServer{"PostgreSQL server", [] {
                                           const std::string server = TestPostgresServer();
                                           if (server.empty()) return std::function<std::unique_ptr<CloudDatabase>()>();
                                           auto database = std::make_shared<ScratchPostgres>(server);
                                           return std::function([database] { return MakePostgres(database->Url()); });
                                         }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Postgres, CloudDatabaseContract, testing::Values(kPostgresServer));

}  // namespace mirvo

#include "scratch_postgres.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host/installation.h"

namespace mirvo {

std::string TestPostgresServer() {
  const char* server = std::getenv("MIRVO_TEST_POSTGRES_URL");
  return server ? server : "";
}

std::string TestPostgresPassword() {
  const char* file = std::getenv("PGPASSFILE");
  if (!file) return "";
  std::ifstream passfile(file);
  std::string line;
  std::getline(passfile, line);
  return line.substr(line.rfind(':') + 1);
}

ScratchPostgres::ScratchPostgres(const std::string& server) : admin_(PQconnectdb(server.c_str())) {
  EXPECT_EQ(PQstatus(admin_), CONNECTION_OK) << PQerrorMessage(admin_);
  static int made = 0;
  name_ = fmt::format("mirvo_test_{}_{}", getpid(), ++made);
  Admin("CREATE DATABASE " + name_);
  // The server's url up to its database, and after it any parameters, such as a password file.
  const std::size_t query = std::min(server.find('?'), server.size());
  const std::size_t slash = server.rfind('/', query);
  url_ = server.substr(0, slash + 1) + name_ + server.substr(query);
}

ScratchPostgres::~ScratchPostgres() {
  Admin(fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name_));
  PQfinish(admin_);
}

void ScratchPostgres::Admin(const std::string& sql) {
  PGresult* result = PQexec(admin_, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(admin_);
  PQclear(result);
}

void ScratchPostgres::DropConnections() {
  Admin(fmt::format("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '{}'", name_));
}

ScratchPostgresServer::ScratchPostgresServer() {
  // The server may run as another user, who must reach its folder inside this one.
  chmod(folder_.Path().c_str(), 0711);
  const std::string command = Installation::Path("tests/support/test_server") + " " + folder_.Path() + "/server";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return;
  char line[4096];
  std::string lines[2];
  for (std::string& text : lines) {
    if (!std::fgets(line, sizeof line, output)) break;
    text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
  }
  const int status = pclose(output);
  if (status != 0 || lines[1].empty()) {
    ADD_FAILURE() << "No test server could be started: " << command;
    return;
  }
  url_ = lines[0];
  control_ = lines[1];
  running_ = true;
}

ScratchPostgresServer::~ScratchPostgresServer() {
  if (running_) Stop();
}

bool ScratchPostgresServer::Stop() {
  running_ = !Control("stop");
  return !running_;
}

bool ScratchPostgresServer::Start() {
  running_ = Control("start");
  return running_;
}

bool ScratchPostgresServer::Control(const char* command) {
  if (control_.empty()) return false;
  return std::system((control_ + " " + command).c_str()) == 0;
}

PostgresRelay::PostgresRelay(const std::string& databaseUrl, const std::string& parameters) {
  // postgresql://user@host:port/database?parameters
  const std::size_t at = databaseUrl.find('@'), colon = databaseUrl.find(':', at), slash = databaseUrl.find('/', at);
  if (at == std::string::npos || colon == std::string::npos || slash == std::string::npos || colon > slash) {
    throw std::invalid_argument("The relay needs a url with a host and a port: " + databaseUrl);
  }
  const std::string host = databaseUrl.substr(at + 1, colon - at - 1);
  relay_ = std::make_unique<TcpRelay>(host, std::stoi(databaseUrl.substr(colon + 1, slash - colon - 1)));
  std::vector<std::string> added;
  if (!parameters.empty()) added.push_back(parameters);
  if (const std::string password = TestPostgresPassword(); !password.empty()) added.push_back("password=" + password);
  url_ = fmt::format("{}{}{}", databaseUrl.substr(0, colon + 1), relay_->Port(), databaseUrl.substr(slash));
  for (const std::string& parameter : added) {
    url_ += (url_.find('?') == std::string::npos ? "?" : "&") + parameter;
  }
}

}  // namespace mirvo

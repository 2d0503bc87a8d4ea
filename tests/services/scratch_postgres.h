// Databases and servers of PostgreSQL for tests, on the throw-away server that MIRVO_TEST_POSTGRES_URL names (./check
// starts one); without it, the tests that need one are not made or skip.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>

#include "driver/scratch_folder.h"
#include "support/tcp_relay.h"

namespace mirvo {

/// The test server's url, or empty when there is none.
std::string TestPostgresServer();
/// The password of the file that `PGPASSFILE` names, which the test server asks for; empty without one.
std::string TestPostgresPassword();

/// A database of its own on a server for one test, dropped with every connection to it when this goes.
class ScratchPostgres {
 public:
  explicit ScratchPostgres(const std::string& server);
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;
  ~ScratchPostgres();

  /// The database's url, which a client opens.
  const std::string& Url() const { return url_; }

  /// Runs a statement as the server's owner, and fails the test when it fails.
  void Admin(const std::string& sql);
  /// Cuts every client of this database off, as a lost network would.
  void DropConnections();

 private:
  PGconn* admin_;
  std::string name_;
  std::string url_;
};

/// A server of its own, which a test may stop and start again: made by tests/support/test_server as ./check makes the
/// shared one, on loopback and a free port, and stopped when this goes.
class ScratchPostgresServer {
 public:
  ScratchPostgresServer();
  ScratchPostgresServer(const ScratchPostgresServer&) = delete;
  ScratchPostgresServer& operator=(const ScratchPostgresServer&) = delete;
  ~ScratchPostgresServer();

  /// Empty when the server could not be made.
  const std::string& Url() const { return url_; }

  /// Stops the server the fast way, which cuts every client off, and answers whether it stopped.
  bool Stop();
  /// Starts it again on the same port and data, and answers whether it runs.
  bool Start();

 private:
  bool Control(const char* command);

  ScratchFolder folder_;
  std::string url_;
  std::string control_;
  bool running_ = false;
};

/// A relay between clients and a database on the test server, which a test tells to stall, and the url that goes
/// through it. The password file names the server's own port, so the url takes the password from it.
class PostgresRelay {
 public:
  /// `parameters` are added to the url's, as "connect_timeout=2".
  explicit PostgresRelay(const std::string& databaseUrl, const std::string& parameters = "");

  const std::string& Url() const { return url_; }
  TcpRelay& operator*() { return *relay_; }
  TcpRelay* operator->() { return relay_.get(); }

 private:
  std::unique_ptr<TcpRelay> relay_;
  std::string url_;
};

}  // namespace mirvo

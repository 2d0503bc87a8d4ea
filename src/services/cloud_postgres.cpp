#include "services/cloud_postgres.h"

#include <fmt/core.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/background_work.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

using nlohmann::json;

// The channel on which every write names the path that it changed.
constexpr const char* kChannel = "cloud_tree";
// Held while the schema is looked at and made, so that two clients starting together make it once.
constexpr std::int64_t kSchemaLock = 0x6d6972766f;
// Seconds to wait for the server to take a connection, unless the url says otherwise; and how long a connected server
// has to take a statement and answer it before the connection counts as lost. A request may wait for a listener's try
// to connect, then connect itself and find the server stalled: within the busy window's 15 s even then, so that a team
// action on a server that keeps the connection and answers nothing fails while the player still waits, as it does on
// a lost one.
constexpr const char* kConnectTimeout = "5";
constexpr std::chrono::milliseconds kAnswerTime{4000};

using SteadyClock = std::chrono::steady_clock;
// How often listeners try to reach a server that was lost while nothing else asks for it.
constexpr int kReconnectMilliseconds = 3000;

// A row for every node: a leaf holds its value, a node with children the empty object. The columns after the value
// are what the two indexes need to answer ordered and limited queries without reading all the children: the children of
// a node by key, and the children of a node by the value of one of their own children.
constexpr std::string_view kSchema = R"(
  CREATE TABLE cloud_tree (
    path text COLLATE "C" PRIMARY KEY,
    value jsonb NOT NULL,
    key text COLLATE "C" GENERATED ALWAYS AS (substring(path FROM '[^/]*$')) STORED,
    parent text COLLATE "C" GENERATED ALWAYS AS (coalesce(substring(path FROM '^(.*)/[^/]*$'), '')) STORED,
    parent_key text COLLATE "C" GENERATED ALWAYS AS (substring(path FROM '([^/]*)/[^/]*$')) STORED,
    grandparent text COLLATE "C" GENERATED ALWAYS AS (
      CASE WHEN path ~ '^[^/]*/[^/]*$' THEN '' ELSE substring(path FROM '^(.*)/[^/]*/[^/]*$') END) STORED,
    rank smallint GENERATED ALWAYS AS (
      CASE jsonb_typeof(value) WHEN 'boolean' THEN CASE WHEN value = 'true' THEN 2 ELSE 1 END
        WHEN 'number' THEN 3 WHEN 'string' THEN 4 ELSE 5 END) STORED,
    number double precision GENERATED ALWAYS AS (
      CASE WHEN jsonb_typeof(value) = 'number' THEN (value #>> '{}')::double precision END) STORED,
    text text COLLATE "C" GENERATED ALWAYS AS (
      CASE WHEN jsonb_typeof(value) = 'string' THEN value #>> '{}' END) STORED
  );
  CREATE INDEX cloud_tree_children ON cloud_tree (parent, key);
  CREATE INDEX cloud_tree_order ON cloud_tree (grandparent, key, rank, number, text, parent_key);
  INSERT INTO cloud_tree (path, value) VALUES ('TeamState', 'true');
)";

// The keys of the children that an ordered query takes, last first: $1 the node, $2 the child that orders them, $3 to
// $5 the rank, number and text of the value to start at, $6 how many.
constexpr std::string_view kOrderedKeys = R"(
  SELECT parent_key FROM cloud_tree
  WHERE grandparent = $1 AND key = $2 AND ($3::smallint IS NULL OR rank > $3 OR (rank = $3 AND
    CASE rank WHEN 3 THEN number >= $4::double precision WHEN 4 THEN text >= $5 ELSE true END))
  ORDER BY rank DESC, number DESC, text DESC, parent_key DESC
  LIMIT $6::bigint)";

// The keys of the children of $1 from $2 on, last first, at most $3.
constexpr std::string_view kLastKeys = R"(
  SELECT key FROM cloud_tree WHERE parent = $1 AND path <> '' AND ($2::text IS NULL OR key >= $2)
  ORDER BY key DESC LIMIT $3::bigint)";

// The rows of some children of $1, whose keys $2 lists.
constexpr std::string_view kChildren = R"(
  SELECT found.path, found.value FROM jsonb_array_elements_text($2::jsonb) AS child(key)
  CROSS JOIN LATERAL (
    SELECT path, value FROM cloud_tree
    WHERE path = $1 || child.key OR (path >= $1 || child.key || '/' AND path < $1 || child.key || '0')) AS found)";

// Leaves below a node are the paths between "node/" and "node0", "0" being the character after "/". The root holds
// every path.
constexpr std::string_view kSubtree = "(path = $1 OR (path >= $2 AND ($3::text IS NULL OR path < $3)))";

/// A statement that failed. `sqlState` tells a conflict between transactions, which is worth a retry, from a fault.
struct StatementError : std::runtime_error {
  StatementError(std::string state, const std::string& message)
      : std::runtime_error(message), sqlState(std::move(state)) {}
  bool IsConflict() const { return sqlState == "40001" || sqlState == "40P01" || sqlState == "23505"; }
  std::string sqlState;
};

/// A request that faults before reaching the database.
struct InvalidRequest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string ErrorOf(PGconn* connection) { return std::string(Trim(PQerrorMessage(connection))); }

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> keys;
  if (path.empty()) return keys;
  for (std::string_view key : Split(path, '/')) {
    if (!CloudDatabase::IsValidKey(key)) throw InvalidRequest(fmt::format("Invalid key in the path \"{}\"", path));
    keys.emplace_back(key);
  }
  return keys;
}

std::string JoinPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "/" + key;
}

bool IsServerTimestamp(const json& value) { return value == CloudDatabase::ServerTimestamp(); }

/// The rows of a value as [path, value] pairs, for one parameter of the insert: a leaf with its value, a node with
/// children with the empty object. A server-time placeholder becomes null, which the insert fills in with the server's
/// time. Answers whether there is any row: a value of nothing but nulls and empty objects is no node.
bool Flatten(const std::string& path, const json& value, json& rows) {
  if (IsServerTimestamp(value)) {
    rows.push_back(json::array({path, nullptr}));
    return true;
  }
  if (value.is_object() || value.is_array()) {
    bool any = false;
    for (const auto& [key, child] : value.items()) {
      if (!CloudDatabase::IsValidKey(key)) throw InvalidRequest(fmt::format("Invalid key \"{}\" in a value", key));
      any = Flatten(JoinPath(path, key), child, rows) || any;
    }
    if (any) rows.push_back(json::array({path, json::object()}));
    return any;
  }
  if (value.is_null()) return false;
  rows.push_back(json::array({path, value}));
  return true;
}

const json* ChildValue(const CloudSnapshot& child, const std::vector<std::string>& orderPath) {
  const json* value = child.value ? &*child.value : nullptr;
  for (const std::string& key : orderPath) {
    if (!value || !value->is_object()) return nullptr;
    const auto found = value->find(key);
    value = found == value->end() ? nullptr : &*found;
  }
  return value;
}

/// Keeps the children that the query takes, in its order.
void ApplyQuery(CloudSnapshot& node, const CloudQuery& query) {
  std::vector<CloudSnapshot>& children = node.children;
  if (query.orderByChild.empty()) {
    if (query.startAt) {
      const json start = query.startAt->is_string() ? *query.startAt : json(query.startAt->dump());
      std::erase_if(children,
                    [&](const CloudSnapshot& child) { return child.key < start.get_ref<const std::string&>(); });
    }
  } else {
    const std::vector<std::string> orderPath = SplitPath(query.orderByChild);
    auto before = [&](const CloudSnapshot& a, const CloudSnapshot& b) {
      const int order = CloudDatabase::CompareValues(ChildValue(a, orderPath), ChildValue(b, orderPath));
      return order != 0 ? order < 0 : a.key < b.key;
    };
    std::stable_sort(children.begin(), children.end(), before);
    if (query.startAt) {
      const json* start = &*query.startAt;
      std::erase_if(children, [&](const CloudSnapshot& child) {
        return CloudDatabase::CompareValues(ChildValue(child, orderPath), start) < 0;
      });
    }
  }
  if (query.limitToLast > 0 && children.size() > static_cast<std::size_t>(query.limitToLast)) {
    children.erase(children.begin(), children.end() - query.limitToLast);
  }
  if (!node.value || !node.value->is_object()) return;
  node.value = json::object();
  for (const CloudSnapshot& child : children) (*node.value)[child.key] = *child.value;
  if (node.value->empty()) node.value.reset();
}

/// Keys of 20 characters, sorted like their moments: 8 for the milliseconds since 1970, then 12 random ones that count
/// up within a millisecond, so that keys made in one millisecond still sort in the order they were made.
class PushKeys {
 public:
  std::string Next() {
    static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::lock_guard lock(mutex_);
    const std::int64_t now = std::max(Clock::UtcMilliseconds(), last_);
    if (now != last_) {
      std::uniform_int_distribution<int> digit(0, static_cast<int>(kDigits.size()) - 1);
      for (int& d : tail_) d = digit(random_);
      // Leaves room to count up before the tail overflows.
      tail_[0] %= kDigits.size() / 2;
    } else {
      for (int i = static_cast<int>(tail_.size()) - 1; i >= 0 && ++tail_[i] == static_cast<int>(kDigits.size()); --i) {
        tail_[i] = 0;
      }
    }
    last_ = now;
    std::string key(8, '0');
    std::int64_t time = now;
    for (int i = 7; i >= 0; --i, time /= static_cast<std::int64_t>(kDigits.size()))
      key[i] = kDigits[time % kDigits.size()];
    for (int d : tail_) key += kDigits[d];
    return key;
  }

 private:
  std::mutex mutex_;
  std::mt19937_64 random_{std::random_device{}()};
  std::int64_t last_ = 0;
  std::array<int, 12> tail_{};
};

/// A listener as both threads see it. Its mutex is held while it is called, so that once `StopListening` has cleared
/// `active` no call is under way or to come; it is recursive so that a listener may stop itself.
struct ListenerState {
  std::recursive_mutex mutex;
  bool active = true;
  std::function<void(CloudChildEvent, CloudSnapshot)> onEvent;
};

class PostgresDatabase final : public CloudDatabase {
 public:
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;
  explicit PostgresDatabase(std::string url) : url_(std::move(url)), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wake_ < 0) throw std::runtime_error("Could not make an event for the cloud database's worker");
    worker_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
  }

  ~PostgresDatabase() override {
    worker_.request_stop();
    Wake();
    worker_.join();
    if (connection_) PQfinish(connection_);
    close(wake_);
  }

  void CheckDependencies(std::function<void(bool available)> answer) override {
    Post([this, answer = std::move(answer)] {
      bool available = true;
      try {
        Connection();
      } catch (const std::exception&) {
        available = false;
      }
      answer(available);
    });
  }

  std::string PushKey() override { return pushKeys_.Next(); }

  void Get(std::string path, std::function<void(CloudOutcome, CloudSnapshot)> answer) override {
    Query(std::move(path), {}, std::move(answer));
  }

  void Query(std::string path, CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) override {
    Post([this, path = std::move(path), query = std::move(query), answer = std::move(answer)] {
      CloudSnapshot snapshot;
      const CloudOutcome outcome = Attempt([&] { snapshot = Read(path, query); });
      answer(outcome, std::move(snapshot));
    });
  }

  void Set(std::string path, json value, std::function<void(CloudOutcome)> done) override {
    Post([this, path = std::move(path), value = std::move(value), done = std::move(done)] {
      const CloudOutcome outcome = Attempt([&] { Store(path, value); });
      if (done) done(outcome);
    });
  }

  void SetJson(std::string path, std::string text, std::function<void(CloudOutcome)> done) override {
    Post([this, path = std::move(path), text = std::move(text), done = std::move(done)] {
      const CloudOutcome outcome = Attempt([&] { Store(path, json::parse(text)); });
      if (done) done(outcome);
    });
  }

  void Remove(std::string path, std::function<void(CloudOutcome)> done) override {
    Set(std::move(path), nullptr, std::move(done));
  }

  void Transaction(std::string path, CloudChange change,
                   std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) override {
    Post([this, path = std::move(path), change = std::move(change), done = std::move(done)] {
      bool committed = false;
      CloudSnapshot snapshot;
      const CloudOutcome outcome = Attempt([&] {
        const std::vector<std::string> keys = SplitPath(path);
        bool changed = false;
        InTransaction([&] {
          snapshot = Read(path, {});
          const std::optional<json> value = change(snapshot.value);
          changed = value.has_value();
          if (!changed) return;
          Write(path, keys, *value);
          snapshot = Read(path, {});
        });
        // Only once the server has taken the commit: a write that the connection lost on the way is none.
        committed = changed;
      });
      done(outcome, committed, std::move(snapshot));
    });
  }

  void TransactionOver(std::vector<std::string> paths, CloudChanges change,
                       std::function<void(CloudOutcome, bool committed)> done) override {
    Post([this, paths = std::move(paths), change = std::move(change), done = std::move(done)] {
      bool committed = false;
      const CloudOutcome outcome = Attempt([&] {
        for (const std::string& path : paths) SplitPath(path);
        bool changed = false;
        // Serializable: a conflict with another client's transaction runs the whole change again on what it wrote.
        InTransaction([&] {
          CloudNodes nodes;
          for (const std::string& path : paths) nodes[path] = Read(path, {}).value;
          const std::optional<CloudWrites> writes = change(nodes);
          changed = writes.has_value();
          if (!changed) return;
          for (const auto& [path, value] : *writes) {
            if (!CloudDatabase::IsWithin(path, paths)) {
              throw InvalidRequest(
                  fmt::format("A transaction may not write \"{}\", which lies outside its nodes", path));
            }
            Write(path, SplitPath(path), value);
          }
        });
        // Only once the server has taken the commit: a write that the connection lost on the way is none.
        committed = changed;
      });
      if (done) done(outcome, committed);
    });
  }

  std::int64_t ListenToChildren(std::string path, CloudQuery query,
                                std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) override {
    const std::int64_t id = ++lastListener_;
    auto state = std::make_shared<ListenerState>();
    state->onEvent = std::move(onEvent);
    {
      std::lock_guard lock(mutex_);
      states_.emplace(id, state);
    }
    Post([this, id, path = std::move(path), query = std::move(query), state = std::move(state)] {
      Listener& listener = listeners_.emplace(id, Listener{path, query, state}).first->second;
      try {
        SplitPath(path);
      } catch (const InvalidRequest& error) {
        Logger::Error("Cloud database: no listener on \"{}\": {}", path, error.what());
        listeners_.erase(id);
        return;
      }
      Refresh(listener);
    });
    return id;
  }

  void StopListening(std::int64_t id) override {
    std::shared_ptr<ListenerState> state;
    {
      std::lock_guard lock(mutex_);
      const auto found = states_.find(id);
      if (found == states_.end()) return;
      state = std::move(found->second);
      states_.erase(found);
    }
    {
      std::lock_guard lock(state->mutex);
      state->active = false;
    }
    Post([this, id] { listeners_.erase(id); }, false);
  }

 private:
  struct Listener {
    std::string path;
    CloudQuery query;
    std::shared_ptr<ListenerState> state;
    /// The children as the listener last heard of them; empty until it heard of any.
    std::vector<CloudSnapshot> children;
  };

  // The calling thread's side.

  void Post(std::function<void()> job, bool isRequest = true) {
    {
      std::lock_guard lock(mutex_);
      if (isRequest) {
        jobs_.emplace_back([job = std::move(job), work = BackgroundWork()] { job(); });
      } else {
        jobs_.push_back(std::move(job));
      }
    }
    Wake();
  }

  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
  }

  // The worker's side: everything below runs on it alone.

  void Run(const std::stop_token& stop) {
    stop_ = stop;
    while (!stop.stop_requested()) {
      std::function<void()> job;
      {
        std::lock_guard lock(mutex_);
        if (!jobs_.empty()) {
          job = std::move(jobs_.front());
          jobs_.pop_front();
        }
      }
      if (job) {
        Guarded(job, "Cloud database: ");
      } else {
        WaitForWork();
      }
      HearNotifications();
    }
  }

  /// Sleeps until a request comes or the server says something. While listeners wait on a lost server, it wakes now
  /// and then to reach it again.
  void WaitForWork() {
    pollfd waits[2] = {{.fd = wake_, .events = POLLIN}, {.fd = -1, .events = POLLIN}};
    if (connection_) waits[1].fd = PQsocket(connection_);
    const bool reconnect = !connection_ && !listeners_.empty();
    // The first try comes at once, which is enough when only the connection was dropped.
    const bool atOnce = std::exchange(justLost_, false);
    poll(waits, 2, !reconnect ? -1 : atOnce ? 0 : kReconnectMilliseconds);
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t drained = read(wake_, &count, sizeof count);
    if (reconnect && !connection_) {
      try {
        Connection();
      } catch (const std::exception&) {
      }
    }
  }

  /// Runs a request's work and says how it ended; a lost connection is dropped, for the next request to make again.
  template <class Work>
  CloudOutcome Attempt(Work&& work) {
    try {
      work();
      return CloudOutcome::Completed;
    } catch (const std::exception& error) {
      Logger::Warn("Cloud database: {}", error.what());
      if (connection_ && PQstatus(connection_) != CONNECTION_OK) Disconnect();
    }
    return CloudOutcome::Faulted;
  }

  PGconn* Connection() {
    if (connection_ && PQstatus(connection_) == CONNECTION_OK) return connection_;
    Disconnect();
    connection_ = Connect();
    PQsetNoticeProcessor(
        connection_, [](void*, const char* message) { Logger::Warn("Cloud database: {}", Trim(message)); }, nullptr);
    try {
      // Every statement is a few index look-ups, which compiling would only slow down.
      Execute("SET jit = off", {});
      MakeSchema();
      Execute(fmt::format("LISTEN {}", kChannel), {});
    } catch (...) {
      Disconnect();
      throw;
    }
    Logger::Info("Cloud database: connected to {}", RedactedDatabaseUrl(url_));
    // What changed while the connection was lost was not heard of.
    for (auto& [id, listener] : listeners_) Refresh(listener);
    return connection_;
  }

  /// Connects without blocking, so that closing the database does not wait for a server that is slow to answer; gives
  /// up after the connection's `connect_timeout`. The connection then sends without blocking too: a statement waits
  /// only in `AwaitServer`, and dropping the connection never waits for the server to take its goodbye.
  PGconn* Connect() {
    // Later keywords win, so what the url says about the time-out holds over ours.
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {kConnectTimeout, url_.c_str(), nullptr};
    PGconn* connection = PQconnectStartParams(keywords, values, 1);
    if (!connection) throw std::bad_alloc();
    const std::optional<SteadyClock::time_point> deadline = ConnectDeadline(connection);
    // Before the first poll libpq waits to write, as after one that answered so.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    std::string failure;
    while (PQstatus(connection) != CONNECTION_BAD && status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
      const Await awaited =
          AwaitSocket(PQsocket(connection), status == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline);
      if (awaited != Await::Ready) {
        failure = awaited == Await::Closing ? "the database is closing" : "timeout expired";
        break;
      }
      status = PQconnectPoll(connection);
    }
    if (failure.empty() && (PQstatus(connection) != CONNECTION_OK || PQsetnonblocking(connection, 1) != 0)) {
      failure = ErrorOf(connection);
    }
    if (!failure.empty()) {
      PQfinish(connection);
      throw std::runtime_error(fmt::format("Could not reach {}: {}", RedactedDatabaseUrl(url_), failure));
    }
    return connection;
  }

  /// When a connection that is being made gives up: its `connect_timeout` from now, none for 0, as libpq reads it.
  static std::optional<SteadyClock::time_point> ConnectDeadline(PGconn* connection) {
    int seconds = 0;
    PQconninfoOption* options = PQconninfo(connection);
    for (const PQconninfoOption* option = options; option && option->keyword; ++option) {
      if (std::string_view(option->keyword) != "connect_timeout" || !option->val) continue;
      const std::string_view text = option->val;
      std::from_chars(text.data(), text.data() + text.size(), seconds);
    }
    PQconninfoFree(options);
    if (seconds <= 0) return std::nullopt;
    return SteadyClock::now() + std::chrono::seconds(seconds);
  }

  enum class Await { Ready, TimedOut, Closing };

  /// Waits until the socket is ready for `events`, the deadline has passed, or the database is closing. A request
  /// that comes in the meantime wakes the wait, and is only noted: it runs once this one is done.
  Await AwaitSocket(int socket, short events, std::optional<SteadyClock::time_point> deadline) {
    for (;;) {
      if (stop_.stop_requested()) return Await::Closing;
      int timeout = -1;
      if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyClock::now());
        if (left.count() <= 0) return Await::TimedOut;
        timeout = static_cast<int>(left.count());
      }
      pollfd waits[2] = {{.fd = socket, .events = events}, {.fd = wake_, .events = POLLIN}};
      if (poll(waits, 2, timeout) < 0 && errno != EINTR) return Await::Ready;
      if (waits[1].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(wake_, &count, sizeof count);
      }
      // An error or a hang-up on the socket is for libpq to read and tell.
      if (waits[0].revents != 0) return Await::Ready;
    }
  }

  /// Waits for the connected server, as `AwaitSocket` does, and drops the connection when it is too slow or the
  /// database is closing: what the statement did or not is then for the server to roll back.
  void AwaitServer(short events, SteadyClock::time_point deadline) {
    const Await awaited = AwaitSocket(PQsocket(connection_), events, deadline);
    if (awaited == Await::Ready) return;
    Disconnect();
    if (awaited == Await::Closing) throw std::runtime_error("The database closed while a statement was under way");
    throw std::runtime_error(fmt::format("{} answered nothing for {} s: the connection is dropped",
                                         RedactedDatabaseUrl(url_),
                                         std::chrono::duration<double>(kAnswerTime).count()));
  }

  /// The result of the statement just sent, as `PQexec` would give it: the first that failed, else the last.
  Result AwaitResult() {
    const SteadyClock::time_point deadline = SteadyClock::now() + kAnswerTime;
    auto lost = [this] { return std::runtime_error(ErrorOf(connection_)); };
    // Without blocking, a statement may not all have gone at once; while it goes, the server's answers are read, so
    // that neither side waits for the other.
    for (int left = PQflush(connection_); left != 0; left = PQflush(connection_)) {
      if (left < 0) throw lost();
      AwaitServer(POLLIN | POLLOUT, deadline);
      if (!PQconsumeInput(connection_)) throw lost();
    }
    Result kept;
    for (;;) {
      while (PQisBusy(connection_)) {
        AwaitServer(POLLIN, deadline);
        if (!PQconsumeInput(connection_)) throw lost();
      }
      Result next(PQgetResult(connection_));
      if (!next) return kept;
      if (!kept || Succeeded(kept.get())) kept = std::move(next);
    }
  }

  static bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }

  void Disconnect() {
    if (!connection_) return;
    PQfinish(connection_);
    connection_ = nullptr;
  }

  void MakeSchema() {
    InTransaction(
        [&] {
          Execute("SELECT pg_advisory_xact_lock($1::bigint)", {std::to_string(kSchemaLock)});
          const Result found = Execute("SELECT to_regclass('cloud_tree') IS NULL", {});
          if (PQgetvalue(found.get(), 0, 0)[0] == 't') Execute(kSchema, {});
        },
        "BEGIN");
  }

  /// Every statement passes what it was given as parameters, never as part of its text. A null parameter is SQL's null.
  Result Execute(std::string_view sql, const std::vector<std::optional<std::string>>& parameters) {
    PGconn* connection = connection_ ? connection_ : Connection();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const std::string text(sql);
    // A statement of several commands may only go without parameters.
    const int sent = parameters.empty() ? PQsendQuery(connection, text.c_str())
                                        : PQsendQueryParams(connection, text.c_str(), static_cast<int>(values.size()),
                                                            nullptr, values.data(), nullptr, nullptr, 0);
    if (!sent) throw std::runtime_error(ErrorOf(connection));
    Result result = AwaitResult();
    if (!result || !Succeeded(result.get())) {
      const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
      throw StatementError(state ? state : "", ErrorOf(connection));
    }
    return result;
  }

  /// Runs the statements of `work` as one serializable transaction, again from the start for as long as they conflict
  /// with another client's, so that no change is lost to a race.
  template <class Work>
  void InTransaction(Work&& work, std::string_view begin = "BEGIN ISOLATION LEVEL SERIALIZABLE") {
    for (;;) {
      Execute(begin, {});
      try {
        work();
        Execute("COMMIT", {});
        return;
      } catch (const StatementError& error) {
        Rollback();
        if (!error.IsConflict()) throw;
      } catch (...) {
        Rollback();
        throw;
      }
    }
  }

  /// The transaction ends either way: where the ROLLBACK does not get through, the connection is lost or dropped, and
  /// the server rolls back with it.
  void Rollback() {
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) return;
    try {
      Execute("ROLLBACK", {});
    } catch (const std::exception&) {
    }
  }

  static std::vector<std::optional<std::string>> SubtreeParameters(const std::string& path) {
    if (path.empty()) return {"", "", std::nullopt};
    return {path, path + "/", path + "0"};
  }

  void Store(const std::string& path, const json& value) {
    const std::vector<std::string> keys = SplitPath(path);
    InTransaction([&] { Write(path, keys, value); });
  }

  CloudSnapshot Read(const std::string& path, const CloudQuery& query) {
    const std::vector<std::string> keys = SplitPath(path);
    const std::optional<json> taken = TakenKeys(path, query);
    const Result rows =
        taken ? Execute(kChildren, {path.empty() ? "" : path + "/", taken->dump()})
              : Execute(fmt::format("SELECT path, value FROM cloud_tree WHERE {}", kSubtree), SubtreeParameters(path));
    std::optional<json> value;
    const std::size_t skip = path.empty() ? 0 : path.size() + 1;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
      const std::string_view rowPath = PQgetvalue(rows.get(), row, 0);
      json* node = &(value ? *value : value.emplace(json::object()));
      if (rowPath.size() > path.size()) {
        for (std::string_view key : Split(rowPath.substr(skip), '/')) {
          if (!node->is_object()) *node = json::object();
          node = &(*node)[std::string(key)];
        }
      }
      json rowValue = json::parse(PQgetvalue(rows.get(), row, 1));
      // A node's children may have come before it.
      if (!rowValue.is_object() || !node->is_object()) *node = std::move(rowValue);
    }
    CloudSnapshot snapshot = CloudDatabase::SnapshotOf(keys.empty() ? "" : keys.back(), std::move(value));
    ApplyQuery(snapshot, query);
    return snapshot;
  }

  /// The keys of the children that a query takes, found by an index, when it takes fewer than all; nothing when all
  /// are to be read.
  std::optional<json> TakenKeys(const std::string& path, const CloudQuery& query) {
    if (query.limitToLast <= 0 && (!query.startAt || query.startAt->is_null())) return std::nullopt;
    const std::optional<std::string> limit =
        query.limitToLast > 0 ? std::optional(std::to_string(query.limitToLast)) : std::nullopt;
    Result rows;
    if (query.orderByChild.empty()) {
      if (!limit) return std::nullopt;
      std::optional<std::string> start;
      if (query.startAt) start = query.startAt->is_string() ? query.startAt->get<std::string>() : query.startAt->dump();
      rows = Execute(kLastKeys, {path, start, limit});
    } else {
      if (query.orderByChild.find('/') != std::string::npos) return std::nullopt;
      std::vector<std::optional<std::string>> start(3);
      if (query.startAt && !query.startAt->is_null()) {
        const json& at = *query.startAt;
        start[0] = std::to_string(CloudDatabase::RankOf(&at));
        if (at.is_number()) start[1] = fmt::format("{}", at.get<double>());
        if (at.is_string()) start[2] = at.get<std::string>();
      }
      rows = Execute(kOrderedKeys, {path, query.orderByChild, start[0], start[1], start[2], limit});
      // Children without that child order first, and the index does not hold them.
      if (!start[0] && (!limit || PQntuples(rows.get()) < query.limitToLast)) return std::nullopt;
    }
    json keys = json::array();
    for (int row = 0; row < PQntuples(rows.get()); ++row) keys.push_back(PQgetvalue(rows.get(), row, 0));
    return keys;
  }

  /// Replaces the node and drops any leaf above it, which would hide it, then tells every client. A node that the write
  /// leaves without children goes too.
  void Write(const std::string& path, const std::vector<std::string>& keys, const json& value) {
    std::vector<std::string> above;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
      above.push_back(JoinPath(above.empty() ? "" : above.back(), keys[i]));
    std::vector<std::optional<std::string>> parameters = SubtreeParameters(path);
    parameters.emplace_back(json(above).dump());
    Execute(fmt::format("DELETE FROM cloud_tree WHERE {} OR (path IN (SELECT jsonb_array_elements_text($4::jsonb)) AND "
                        "jsonb_typeof(value) <> 'object')",
                        kSubtree),
            parameters);

    json rows = json::array();
    if (Flatten(path, value, rows)) {
      for (const std::string& node : above) rows.push_back(json::array({node, json::object()}));
      Execute(R"(INSERT INTO cloud_tree (path, value)
                 SELECT entry->>0, CASE jsonb_typeof(entry->1)
                   WHEN 'null' THEN to_jsonb(floor(extract(epoch FROM statement_timestamp()) * 1000)::bigint)
                   ELSE entry->1 END
                 FROM jsonb_array_elements($1::jsonb) AS entry
                 ON CONFLICT (path) DO NOTHING)",
              {rows.dump()});
    } else {
      for (auto node = above.rbegin(); node != above.rend(); ++node) {
        const Result removed = Execute(
            "DELETE FROM cloud_tree WHERE path = $1 AND NOT EXISTS "
            "(SELECT 1 FROM cloud_tree WHERE path >= $2 AND path < $3)",
            {*node, *node + "/", *node + "0"});
        if (std::string_view(PQcmdTuples(removed.get())) != "1") break;
      }
    }
    Execute("SELECT pg_notify($1, $2)", {std::string(kChannel), path});
  }

  /// Refreshes the listeners of every node that a notification names, or that lies above or below one.
  void HearNotifications() {
    if (!connection_) return;
    if (!PQconsumeInput(connection_)) {
      Logger::Warn("Cloud database: lost {}: {}", RedactedDatabaseUrl(url_), ErrorOf(connection_));
      Disconnect();
      justLost_ = true;
      return;
    }
    std::vector<std::string> changed;
    while (PGnotify* notification = PQnotifies(connection_)) {
      changed.emplace_back(notification->extra);
      PQfreemem(notification);
    }
    if (changed.empty()) return;
    auto related = [](const std::string& a, const std::string& b) {
      const std::string& shorter = a.size() < b.size() ? a : b;
      const std::string& longer = a.size() < b.size() ? b : a;
      return shorter.empty() || longer == shorter || longer.starts_with(shorter + "/");
    };
    for (auto& [id, listener] : listeners_) {
      const std::string& watched = listener.path;
      if (std::ranges::any_of(changed, [&](const std::string& path) { return related(path, watched); })) {
        Refresh(listener);
      }
    }
  }

  /// Reads the listener's children again and tells it what became of each since it last heard.
  void Refresh(Listener& listener) {
    CloudSnapshot now;
    if (Attempt([&] { now = Read(listener.path, listener.query); }) != CloudOutcome::Completed) return;
    std::vector<std::pair<CloudChildEvent, CloudSnapshot>> events;
    auto find = [](const std::vector<CloudSnapshot>& children, const std::string& key) {
      return std::ranges::find(children, key, &CloudSnapshot::key);
    };
    for (const CloudSnapshot& before : listener.children) {
      if (find(now.children, before.key) == now.children.end()) events.emplace_back(CloudChildEvent::Removed, before);
    }
    for (const CloudSnapshot& child : now.children) {
      const auto before = find(listener.children, child.key);
      if (before == listener.children.end()) {
        events.emplace_back(CloudChildEvent::Added, child);
      } else if (before->value != child.value) {
        events.emplace_back(CloudChildEvent::Changed, child);
      }
    }
    listener.children = std::move(now.children);
    std::lock_guard lock(listener.state->mutex);
    for (auto& change : events) {
      if (!listener.state->active) return;
      Guarded([&] { listener.state->onEvent(change.first, std::move(change.second)); }, "Cloud database listener: ");
    }
  }

  const std::string url_;
  const int wake_;
  PushKeys pushKeys_;
  std::atomic<std::int64_t> lastListener_ = 0;

  std::mutex mutex_;  // Guards `jobs_` and `states_`.
  std::deque<std::function<void()>> jobs_;
  std::map<std::int64_t, std::shared_ptr<ListenerState>> states_;

  PGconn* connection_ = nullptr;
  bool justLost_ = false;
  std::stop_token stop_;
  std::map<std::int64_t, Listener> listeners_;
  std::jthread worker_;  // Last, so that it starts once all else is ready.
};

/// A url in the form "postgresql://user:password@host/..." or "postgres://...", with "password=" in its query.
std::string RedactedUri(std::string_view url, std::size_t authority) {
  std::string out(url.substr(0, authority));
  const std::size_t end = std::min(url.find_first_of("/?", authority), url.size());
  const std::string_view hosts = url.substr(authority, end - authority);
  const std::size_t at = hosts.rfind('@');
  if (at != std::string_view::npos) {
    const std::string_view user = hosts.substr(0, at);
    out += user.substr(0, user.find(':'));
    out += hosts.substr(at);
  } else {
    out += hosts;
  }
  const std::size_t question = std::min(url.find('?', end), url.size());
  out += url.substr(end, question - end);
  if (question == url.size()) return out;
  std::vector<std::string> kept;
  for (std::string_view parameter : Split(url.substr(question + 1), '&')) {
    if (!parameter.starts_with("password=")) kept.emplace_back(parameter);
  }
  if (!kept.empty()) out += "?" + Join(kept, "&");
  return out;
}

}  // namespace

std::unique_ptr<CloudDatabase> MakePostgres(const std::string& url) { return std::make_unique<PostgresDatabase>(url); }

std::string RedactedDatabaseUrl(std::string_view url) {
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (url.starts_with(scheme)) return RedactedUri(url, scheme.size());
  }
  // The form of keywords and values: rebuilt from what libpq reads in it.
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(std::string(url).c_str(), &error);
  if (!options) {
    PQfreemem(error);
    return "(an unreadable database url)";
  }
  std::string out;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (option->val && std::string_view(option->keyword) != "password") {
      out += fmt::format("{}{}='{}'", out.empty() ? "" : " ", option->keyword, option->val);
    }
  }
  PQconninfoFree(options);
  return out;
}

}  // namespace mirvo

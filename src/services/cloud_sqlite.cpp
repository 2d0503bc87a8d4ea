#include "services/cloud_sqlite.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/core/background_work.h"
#include "engine/core/logger.h"

namespace mirvo {
namespace {

using nlohmann::json;

/// How often a worker with listeners looks for changes that other clients made.
constexpr std::chrono::milliseconds kPollInterval{40};
/// How long a write waits for another client's write to the file to end.
constexpr int kBusyMilliseconds = 10000;
/// A transaction that loses this many races in a row gives up.
constexpr int kTransactionAttempts = 100;

class CloudError : public std::runtime_error {
 public:
  explicit CloudError(const std::string& what, int code = SQLITE_ERROR) : std::runtime_error(what), code(code) {}

  /// SQLite's primary result code.
  int code;
};

std::int64_t ServerTime() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LastKey(const std::string& path) { return path.substr(path.rfind('/') + 1); }
/// Empty for a key below the root, and for the root.
std::string ParentOf(const std::string& path) {
  const std::size_t last = path.rfind('/');
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

/// Throws for a path with a key that paths reserve. The empty path is the root.
void CheckPath(const std::string& path) {
  if (path.empty()) return;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('/', start);
    if (!CloudDatabase::IsValidKey(std::string_view(path).substr(start, end - start))) {
      throw CloudError("The path \"" + path + "\" holds a key that paths reserve");
    }
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

std::string ChildPath(const std::string& path, const std::string& key) { return path.empty() ? key : path + "/" + key; }

/// Replaces every server-time placeholder, and leaves out the nulls, which stand for nothing.
json Resolved(const json& value, std::int64_t now) {
  if (!value.is_object()) return value;
  if (value == CloudDatabase::ServerTimestamp()) return now;
  json resolved = json::object();
  for (const auto& [key, child] : value.get_ref<const json::object_t&>()) {
    if (!child.is_null()) resolved[key] = Resolved(child, now);
  }
  return resolved;
}

/// The node with only the children that the query takes, in its order.
CloudSnapshot Queried(std::string key, const std::optional<json>& node, const CloudQuery& query) {
  if (!node || !node->is_object()) return CloudDatabase::SnapshotOf(std::move(key), node);

  struct Child {
    const std::string* key;
    const json* value;
    /// Null when the child lacks what orders it.
    json orderedBy;
  };
  std::vector<Child> children;
  for (const auto& [childKey, child] : node->get_ref<const json::object_t&>()) {
    json orderedBy;
    if (query.orderByChild.empty()) {
      orderedBy = childKey;
    } else if (child.is_object() && child.contains(query.orderByChild)) {
      orderedBy = child[query.orderByChild];
    }
    children.push_back(Child{&childKey, &child, std::move(orderedBy)});
  }
  std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
    const int order = CloudDatabase::CompareValues(&a.orderedBy, &b.orderedBy);
    return order != 0 ? order < 0 : *a.key < *b.key;
  });
  if (query.startAt) {
    std::erase_if(children, [&](const Child& child) {
      return CloudDatabase::CompareValues(&child.orderedBy, &*query.startAt) < 0;
    });
  }
  if (query.limitToLast > 0 && children.size() > static_cast<std::size_t>(query.limitToLast)) {
    children.erase(children.begin(), children.end() - query.limitToLast);
  }

  CloudSnapshot snapshot{std::move(key), std::nullopt, {}};
  if (children.empty()) return snapshot;
  snapshot.value = json::object();
  for (const Child& child : children) {
    (*snapshot.value)[*child.key] = *child.value;
    snapshot.children.push_back(CloudDatabase::SnapshotOf(*child.key, *child.value));
  }
  return snapshot;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      Fail();
    }
    return *this;
  }

  Statement& Bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) Fail();
    return *this;
  }
  Statement& Bind(int index, int number) { return Bind(index, static_cast<std::int64_t>(number)); }
  Statement& Bind(int index, double number) {
    if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK) Fail();
    return *this;
  }

  /// Answers whether a row came.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
      const CloudError error(sqlite3_errmsg(db_), sqlite3_errcode(db_));
      // So that a statement that is kept can be run again.
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
      // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference): made before the reset clears its message.
      throw error;
    }
    return result == SQLITE_ROW;
  }

  /// Steps to the end, and leaves it ready to be run again with new values.
  void Run() {
    while (Step()) {
    }
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  [[noreturn]] void Fail() const { throw CloudError(sqlite3_errmsg(db_), sqlite3_errcode(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

/// One connection to the file, used by one worker only.
class Store {
 public:
  explicit Store(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
      throw CloudError("The cloud database " + file + " can't be opened: " + error.message());
    }
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw CloudError("The cloud database " + file + " can't be opened: " + reason);
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Several clients may meet on a new file, and the change to its journal does not wait for the others by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
    for (;;) {
      try {
        Prepare();
        break;
      } catch (const CloudError& error) {
        if (error.code != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
          sqlite3_close(db_);
          throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    // A large write makes these for every leaf, so they are made once.
    insertLeaf_.emplace(db_,
                        "INSERT INTO node (path, value, grand, child, name, rank, number, text) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insertMember_.emplace(db_,
                          "INSERT INTO member (parent, key, grand, child, branch) VALUES (?1, ?2, ?3, ?4, ?5) "
                          "ON CONFLICT (parent, key) DO UPDATE SET branch = max(branch, excluded.branch)");
  }
  ~Store() {
    insertLeaf_.reset();
    insertMember_.reset();
    sqlite3_close(db_);
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Runs `writes` as one change of the file, which no other client's change interleaves. Answers whether it committed.
  template <class F>
  bool Atomically(F&& writes) {
    Execute("BEGIN IMMEDIATE");
    try {
      const bool commit = ShouldCommit(writes);
      Execute(commit ? "COMMIT" : "ROLLBACK");
      return commit;
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::optional<json> Read(const std::string& path) {
    Statement rows(db_, path.empty() ? "SELECT path, value FROM node"
                                     : "SELECT path, value FROM node WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
    if (!path.empty()) rows.Bind(1, path).Bind(2, path + "/").Bind(3, path + "0");
    std::optional<json> node;
    const std::size_t below = path.empty() ? 0 : path.size() + 1;
    while (rows.Step()) {
      const std::string rowPath = rows.Text(0);
      json leaf = json::parse(rows.Text(1));
      if (rowPath == path) {
        node = std::move(leaf);
        continue;
      }
      if (!node || !node->is_object()) node = json::object();
      json* parent = &*node;
      for (std::size_t start = below;;) {
        const std::size_t end = rowPath.find('/', start);
        json& child = (*parent)[rowPath.substr(start, end - start)];
        if (end == std::string::npos) {
          child = std::move(leaf);
          break;
        }
        if (!child.is_object()) child = json::object();
        parent = &child;
        start = end + 1;
      }
    }
    return node;
  }

  /// Inside `Atomically`: replaces the node, and the leaves above it that stood in its way. Null removes it.
  void Write(const std::string& path, const json& value) {
    if (path.empty() && !value.is_object() && !value.is_null()) throw CloudError("The root can only hold keys");
    if (path.empty()) {
      Execute("DELETE FROM node");
      Execute("DELETE FROM member");
    } else {
      Statement(db_, "DELETE FROM node WHERE path = ?1 OR (path >= ?2 AND path < ?3)")
          .Bind(1, path)
          .Bind(2, path + "/")
          .Bind(3, path + "0")
          .Run();
      Statement(db_, "DELETE FROM member WHERE parent = ?1 OR (parent >= ?2 AND parent < ?3)")
          .Bind(1, path)
          .Bind(2, path + "/")
          .Bind(3, path + "0")
          .Run();
      Statement(db_, "DELETE FROM member WHERE parent = ?1 AND key = ?2")
          .Bind(1, ParentOf(path))
          .Bind(2, LastKey(path))
          .Run();
    }
    if (Insert(path, value)) {
      for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        Statement(db_, "DELETE FROM node WHERE path = ?1").Bind(1, path.substr(0, slash)).Run();
      }
    } else {
      // A node whose last child went is gone with it.
      for (std::string node = ParentOf(path); !node.empty(); node = ParentOf(node)) {
        Statement children(db_, "SELECT 1 FROM member WHERE parent = ?1 UNION ALL SELECT 1 FROM node WHERE path = ?1");
        if (children.Bind(1, node).Step()) break;
        Statement(db_, "DELETE FROM member WHERE parent = ?1 AND key = ?2")
            .Bind(1, ParentOf(node))
            .Bind(2, LastKey(node))
            .Run();
      }
    }
    Execute("UPDATE revision SET number = number + 1");
  }

  /// The node with only the children that the query takes, in its order. A query that takes the last few, or those
  /// from a value on, reads only those; the others read the whole node.
  CloudSnapshot Query(const std::string& path, const CloudQuery& query) {
    std::optional<std::vector<std::string>> keys =
        query.orderByChild.empty() ? KeysByKey(path, query) : KeysByChild(path, query);
    if (!keys) return Queried(LastKey(path), Read(path), query);
    std::optional<json> node;
    for (const std::string& key : *keys) {
      if (std::optional<json> child = Read(ChildPath(path, key))) {
        if (!node) node = json::object();
        (*node)[key] = std::move(*child);
      }
    }
    return Queried(LastKey(path), node, query);
  }

  /// Counts every change of the file, by any client.
  std::int64_t Revision() {
    Statement revision(db_, "SELECT number FROM revision");
    return revision.Step() ? revision.Int(0) : 0;
  }

 private:
  /// Readers and writers of other processes work at once through the write-ahead log. The schema is made once.
  void Prepare() {
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = NORMAL");
    Atomically([this] {
      Statement version(db_, "PRAGMA user_version");
      if (version.Step() && version.Int(0) > 0) return;
      // A leaf two or more keys below the root also names its grandparent, the child of that which holds it, and its
      // own key, with its value in the database's order: so the children of a node are found in the order of one of
      // their members by the index alone. The members list every node that exists under its parent's path, and name
      // the grandparent of those that hold other nodes, which order after every leaf.
      Execute(
          "CREATE TABLE node (path TEXT PRIMARY KEY, value TEXT NOT NULL, grand TEXT, child TEXT, name TEXT, "
          "rank INTEGER NOT NULL, number REAL NOT NULL, text TEXT NOT NULL) WITHOUT ROWID");
      Execute("CREATE INDEX node_by_child_value ON node (grand, name, rank, number, text, child)");
      Execute(
          "CREATE TABLE member (parent TEXT NOT NULL, key TEXT NOT NULL, grand TEXT, child TEXT, "
          "branch INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (parent, key)) WITHOUT ROWID");
      Execute("CREATE INDEX member_branch_by_grandparent ON member (grand, key, child) WHERE branch = 1");
      Execute("CREATE TABLE revision (number INTEGER NOT NULL)");
      Execute("INSERT INTO revision VALUES (0)");
      // The team feature starts on.
      Execute("INSERT INTO node (path, value, rank, number, text) VALUES ('TeamState', 'true', 2, 0, '')");
      Execute("INSERT INTO member (parent, key) VALUES ('', 'TeamState')");
      Execute("PRAGMA user_version = 1");
    });
  }

  template <class F>
  static bool ShouldCommit(F& writes) {
    if constexpr (std::is_void_v<decltype(writes())>) {
      writes();
      return true;
    } else {
      return writes();
    }
  }

  /// Answers whether it wrote anything.
  bool Insert(const std::string& path, const json& value) {
    if (value.is_null()) return false;
    if (!value.is_object()) {
      InsertLeaf(path, value);
      return true;
    }
    bool inserted = false;
    for (const auto& [key, child] : value.get_ref<const json::object_t&>()) {
      if (!CloudDatabase::IsValidKey(key)) throw CloudError("The key \"" + key + "\" is reserved");
      inserted = Insert(ChildPath(path, key), child) || inserted;
    }
    return inserted;
  }

  void InsertLeaf(const std::string& path, const json& value) {
    Statement& leaf = *insertLeaf_;
    leaf.Bind(1, path).Bind(2, value.dump());
    const std::size_t last = path.rfind('/');
    if (last != std::string::npos) {
      const std::string parent = path.substr(0, last);
      leaf.Bind(3, ParentOf(parent)).Bind(4, LastKey(parent)).Bind(5, path.substr(last + 1));
    }
    BindOrder(leaf, 6, value);
    leaf.Run();
    for (std::size_t slash = 0;; ++slash) {
      slash = path.find('/', slash);
      const std::string node = path.substr(0, slash);
      const std::string parent = ParentOf(node);
      Statement& member = insertMember_->Bind(1, parent).Bind(2, LastKey(node));
      if (!parent.empty()) member.Bind(3, ParentOf(parent)).Bind(4, LastKey(parent));
      member.Bind(5, slash == std::string::npos ? 0 : 1).Run();
      if (slash == std::string::npos) break;
    }
  }

  /// Binds the value's place in the database's order to three parameters, from `first` on.
  static void BindOrder(Statement& statement, int first, const json& value) {
    statement.Bind(first, CloudDatabase::RankOf(&value))
        .Bind(first + 1, value.is_number() ? value.get<double>() : 0.0)
        .Bind(first + 2, value.is_string() ? value.get<std::string>() : std::string());
  }

  /// The keys of the children that the query may take, or nothing when the whole node must be read to know.
  std::optional<std::vector<std::string>> KeysByKey(const std::string& path, const CloudQuery& query) {
    if (query.startAt && !query.startAt->is_string()) return std::nullopt;
    if (!query.startAt && query.limitToLast <= 0) return std::nullopt;
    Statement children(db_, "SELECT key FROM member WHERE parent = ?1 AND key >= ?2 ORDER BY key DESC LIMIT ?3");
    children.Bind(1, path)
        .Bind(2, query.startAt ? query.startAt->get<std::string>() : std::string())
        .Bind(3, query.limitToLast > 0 ? query.limitToLast : -1);
    return Column(children);
  }

  std::optional<std::vector<std::string>> KeysByChild(const std::string& path, const CloudQuery& query) {
    if (!query.startAt && query.limitToLast <= 0) return std::nullopt;
    // Children whose member holds other nodes order last, and after any value to start at.
    Statement branches(db_,
                       "SELECT child FROM member WHERE grand = ?1 AND key = ?2 AND branch = 1 "
                       "ORDER BY child DESC LIMIT ?3");
    branches.Bind(1, path).Bind(2, query.orderByChild).Bind(3, query.limitToLast > 0 ? query.limitToLast : -1);
    std::vector<std::string> keys = Column(branches);
    const int left = query.limitToLast > 0 ? query.limitToLast - static_cast<int>(keys.size()) : -1;
    if (left == 0) return keys;
    Statement leaves(db_,
                     "SELECT child FROM node WHERE grand = ?1 AND name = ?2 AND (rank, number, text) >= (?3, ?4, ?5) "
                     "ORDER BY rank DESC, number DESC, text DESC, child DESC LIMIT ?6");
    leaves.Bind(1, path).Bind(2, query.orderByChild);
    BindOrder(leaves, 3, query.startAt.value_or(json()));
    leaves.Bind(6, left);
    for (std::string& key : Column(leaves)) keys.push_back(std::move(key));
    // Children that lack the member order first, so they are among the last few only when too few have it.
    if (!query.startAt && keys.size() < static_cast<std::size_t>(query.limitToLast)) return std::nullopt;
    return keys;
  }

  static std::vector<std::string> Column(Statement& rows) {
    std::vector<std::string> values;
    while (rows.Step()) values.push_back(rows.Text(0));
    return values;
  }

  void Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string reason = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw CloudError(reason, sqlite3_errcode(db_));
    }
  }

  sqlite3* db_ = nullptr;
  std::optional<Statement> insertLeaf_;
  std::optional<Statement> insertMember_;
};

/// Runs a request against the store, which is null when the file could not be opened. Answers how it ended.
template <class F>
CloudOutcome Attempt(Store* store, F&& request) {
  if (!store) return CloudOutcome::Faulted;
  try {
    request(*store);
    return CloudOutcome::Completed;
  } catch (const std::exception& error) {
    Logger::Warn("A cloud database request failed: {}", error.what());
    return CloudOutcome::Faulted;
  }
}

class SqliteCloud final : public CloudDatabase {
 public:
  SqliteCloud(const SqliteCloud&) = delete;
  SqliteCloud& operator=(const SqliteCloud&) = delete;
  explicit SqliteCloud(std::string file) : file_(std::move(file)), worker_([this] { Work(); }) {}

  ~SqliteCloud() override {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  void CheckDependencies(std::function<void(bool available)> answer) override {
    Post([answer = std::move(answer)](Store* store) { answer(store != nullptr); });
  }

  std::string PushKey() override {
    static constexpr std::string_view kDigits = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    const std::scoped_lock lock(pushMutex_);
    const std::int64_t now = ServerTime();
    if (now > lastPushTime_) {
      lastPushTime_ = now;
      for (int& digit : pushRandom_) digit = static_cast<int>(pushRandomness_() % kDigits.size());
    } else {
      // Within one millisecond, or when the clock went back: the same time, and the next number after the last.
      for (auto digit = pushRandom_.rbegin(); digit != pushRandom_.rend(); ++digit) {
        if (++*digit < static_cast<int>(kDigits.size())) break;
        *digit = 0;
      }
    }
    std::string key(8, ' ');
    std::int64_t time = lastPushTime_;
    for (auto digit = key.rbegin(); digit != key.rend(); ++digit, time /= kDigits.size()) {
      *digit = kDigits[time % kDigits.size()];
    }
    for (const int digit : pushRandom_) key += kDigits[digit];
    return key;
  }

  void Get(std::string path, std::function<void(CloudOutcome, CloudSnapshot)> answer) override {
    Post([path = std::move(path), answer = std::move(answer)](Store* store) {
      CloudSnapshot snapshot;
      const CloudOutcome outcome = Attempt(store, [&](Store& db) {
        CheckPath(path);
        snapshot = CloudDatabase::SnapshotOf(LastKey(path), db.Read(path));
      });
      answer(outcome, std::move(snapshot));
    });
  }

  void Query(std::string path, CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) override {
    Post([path = std::move(path), query = std::move(query), answer = std::move(answer)](Store* store) {
      CloudSnapshot snapshot;
      const CloudOutcome outcome = Attempt(store, [&](Store& db) {
        CheckPath(path);
        snapshot = db.Query(path, query);
      });
      answer(outcome, std::move(snapshot));
    });
  }

  void Set(std::string path, json value, std::function<void(CloudOutcome)> done) override {
    Post([path = std::move(path), value = std::move(value), done = std::move(done)](Store* store) {
      const CloudOutcome outcome = Attempt(store, [&](Store& db) {
        CheckPath(path);
        const json resolved = Resolved(value, ServerTime());
        db.Atomically([&] { db.Write(path, resolved); });
      });
      if (done) done(outcome);
    });
  }

  void SetJson(std::string path, std::string text, std::function<void(CloudOutcome)> done) override {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
      Post([done = std::move(done)](Store*) {
        Logger::Warn("A cloud database write was not JSON");
        if (done) done(CloudOutcome::Faulted);
      });
      return;
    }
    Set(std::move(path), std::move(value), std::move(done));
  }

  void Remove(std::string path, std::function<void(CloudOutcome)> done) override {
    Set(std::move(path), nullptr, std::move(done));
  }

  void Transaction(std::string path, CloudChange change,
                   std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) override {
    Post([path = std::move(path), change = std::move(change), done = std::move(done)](Store* store) {
      bool committed = false;
      std::optional<json> stands;
      const CloudOutcome outcome = Attempt(store, [&](Store& db) {
        CheckPath(path);
        // The change runs outside the file's lock, on what it read; the write takes place only if that still stands,
        // and otherwise the change runs again on what another client wrote.
        for (int attempt = 0; attempt < kTransactionAttempts; ++attempt) {
          const std::optional<json> seen = db.Read(path);
          std::optional<json> proposed = change(seen);
          if (!proposed) {
            stands = seen;
            return;
          }
          const json resolved = Resolved(*proposed, ServerTime());
          if (db.Atomically([&] {
                if (db.Read(path) != seen) return false;
                db.Write(path, resolved);
                return true;
              })) {
            committed = true;
            stands = db.Read(path);
            return;
          }
        }
        throw CloudError("A transaction on " + path + " lost every race");
      });
      if (done) done(outcome, committed, CloudDatabase::SnapshotOf(LastKey(path), std::move(stands)));
    });
  }

  void TransactionOver(std::vector<std::string> paths, CloudChanges change,
                       std::function<void(CloudOutcome, bool committed)> done) override {
    Post([paths = std::move(paths), change = std::move(change), done = std::move(done)](Store* store) {
      bool committed = false;
      const CloudOutcome outcome = Attempt(store, [&](Store& db) {
        for (const std::string& path : paths) CheckPath(path);
        // The file's lock is held from the first read to the last write, so the change runs once, on what no other
        // client can change meanwhile.
        committed = db.Atomically([&] {
          CloudNodes nodes;
          for (const std::string& path : paths) nodes[path] = db.Read(path);
          const std::optional<CloudWrites> writes = change(nodes);
          if (!writes) return false;
          const std::int64_t now = ServerTime();
          for (const auto& [path, value] : *writes) {
            CheckPath(path);
            if (!CloudDatabase::IsWithin(path, paths)) {
              throw CloudError("A transaction may not write \"" + path + "\", which lies outside its nodes");
            }
            db.Write(path, Resolved(value, now));
          }
          return true;
        });
      });
      if (done) done(outcome, committed);
    });
  }

  std::int64_t ListenToChildren(std::string path, CloudQuery query,
                                std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) override {
    const std::int64_t id = ++lastListener_;
    {
      const std::scoped_lock lock(listenersMutex_);
      listeners_.emplace(id, Listener{std::move(path), std::move(query), std::move(onEvent), false, {}});
    }
    // Started on the worker, after the requests made before it.
    Post([this, id](Store* store) {
      if (store) Refresh(*store, id);
    });
    return id;
  }

  void StopListening(std::int64_t listener) override {
    const std::scoped_lock lock(listenersMutex_);
    listeners_.erase(listener);
  }

 private:
  struct Job {
    std::function<void(Store*)> run;
    BackgroundWork work;
  };

  struct Listener {
    std::string path;
    CloudQuery query;
    std::function<void(CloudChildEvent, CloudSnapshot)> onEvent;
    bool started;
    /// The children that it heard of last, by key.
    std::map<std::string, json> heard;
  };

  void Post(std::function<void(Store*)> run) {
    {
      const std::scoped_lock lock(mutex_);
      jobs_.push_back(Job{std::move(run), BackgroundWork()});
    }
    wake_.notify_one();
  }

  void Work() {
    std::unique_ptr<Store> store;
    try {
      store = std::make_unique<Store>(file_);
    } catch (const std::exception& error) {
      Logger::Error("{}", error.what());
    }
    std::int64_t revision = -1;
    for (;;) {
      std::optional<Job> job;
      const bool polling = HasListeners();
      {
        std::unique_lock lock(mutex_);
        const auto ready = [this] { return stopping_ || !jobs_.empty(); };
        if (polling) {
          wake_.wait_for(lock, kPollInterval, ready);
        } else {
          wake_.wait(lock, ready);
        }
        if (stopping_) return;
        if (!jobs_.empty()) {
          job = std::move(jobs_.front());
          jobs_.pop_front();
        }
      }
      // An answer that throws ends only itself.
      if (job) Guarded([&] { job->run(store.get()); }, "A cloud database answer failed: ");
      if (store && HasListeners()) {
        Attempt(store.get(), [&](Store& db) {
          const std::int64_t now = db.Revision();
          if (now == revision) return;
          revision = now;
          RefreshAll(db);
        });
      }
      // The job counts as background work until the listeners have seen what it changed.
      job.reset();
    }
  }

  bool HasListeners() {
    const std::scoped_lock lock(listenersMutex_);
    return !listeners_.empty();
  }

  void RefreshAll(Store& store) {
    std::vector<std::int64_t> started;
    {
      const std::scoped_lock lock(listenersMutex_);
      for (const auto& [id, listener] : listeners_) {
        if (listener.started) started.push_back(id);
      }
    }
    for (const std::int64_t id : started) Refresh(store, id);
  }

  /// Tells the listener what became of its children since it last heard; a new one hears of them all.
  void Refresh(Store& store, std::int64_t id) {
    std::string path;
    CloudQuery query;
    {
      const std::scoped_lock lock(listenersMutex_);
      const auto listener = listeners_.find(id);
      if (listener == listeners_.end()) return;
      path = listener->second.path;
      query = listener->second.query;
    }
    // Read outside the lock, so that `StopListening` never waits for the file.
    CloudSnapshot now;
    if (Attempt(&store, [&](Store& db) {
          CheckPath(path);
          now = db.Query(path, query);
        }) != CloudOutcome::Completed) {
      return;
    }

    const std::scoped_lock lock(listenersMutex_);
    const auto found = listeners_.find(id);
    if (found == listeners_.end()) return;
    Listener& listener = found->second;
    listener.started = true;
    std::map<std::string, json> heard;
    for (const CloudSnapshot& child : now.children) heard.emplace(child.key, *child.value);
    // Each event is looked up again, since a listener may stop itself or another.
    const auto tell = [&](CloudChildEvent event, CloudSnapshot child) {
      const auto still = listeners_.find(id);
      if (still != listeners_.end()) still->second.onEvent(event, std::move(child));
    };
    std::map<std::string, json> before = std::move(listener.heard);
    listener.heard = heard;
    for (const auto& [key, value] : before) {
      if (!heard.contains(key)) tell(CloudChildEvent::Removed, CloudDatabase::SnapshotOf(key, value));
    }
    for (CloudSnapshot& child : now.children) {
      const auto old = before.find(child.key);
      if (old == before.end()) {
        tell(CloudChildEvent::Added, std::move(child));
      } else if (old->second != *child.value) {
        tell(CloudChildEvent::Changed, std::move(child));
      }
    }
  }

  const std::string file_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;

  // Recursive, since a listener may stop listening from its own call.
  std::recursive_mutex listenersMutex_;
  std::map<std::int64_t, Listener> listeners_;
  std::atomic<std::int64_t> lastListener_ = 0;

  std::mutex pushMutex_;
  std::mt19937_64 pushRandomness_{std::random_device()()};
  std::int64_t lastPushTime_ = 0;
  std::array<int, 12> pushRandom_{};

  // Last, so that everything it uses is there when it starts.
  std::thread worker_;
};

}  // namespace

std::unique_ptr<CloudDatabase> MakeSqlite(std::string file) { return std::make_unique<SqliteCloud>(std::move(file)); }

}  // namespace mirvo

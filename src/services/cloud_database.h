// The cloud database that all players share: one tree of JSON values, reached by paths of keys joined by "/".
//
//   CloudDatabase& db = Service<CloudDatabase>();
//   const std::string key = db.PushKey("Messages/" + teamId);
//   db.Set("Messages/" + teamId + "/" + key, message, [queue](CloudOutcome outcome) { ... });
//
// Every answer comes on a worker thread of the database, never on the main thread, so a caller hands it over to its own
// queue (`ActionQueue`) and touches nothing else there. One client's requests take effect, and are answered, in the
// order in which they were made; no request ever blocks the caller. An answer is not called once the database is gone.
//
// `cloud.url` in the settings chooses what stands behind it: a SQLite file ("sqlite:PATH", or empty for one in the data
// folder), which several games on one machine may share, or a PostgreSQL server ("postgresql://..."), whose password
// comes from the environment or a password file and is never logged. Either makes its own schema, and starts with
// "TeamState" on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum.h"

namespace mirvo {

/// How a request ended. A request on a path with a key that paths reserve faults without reaching the database.
MIRVO_ENUM(CloudOutcome, Completed, Faulted, Cancelled);

/// One node as a read found it, with its children in the order that the read asked for.
struct CloudSnapshot {
  /// The last key of the node's path.
  std::string key;
  /// Empty when the node does not exist.
  std::optional<nlohmann::json> value;

  bool Exists() const { return value.has_value(); }
  /// The node's direct children, in the order of the query; for a plain read, in key order.
  std::vector<CloudSnapshot> children;
};

/// Which children of a node a query takes, and in what order. Keys and values compare as the database orders them:
/// missing values first, then false, true, numbers, texts, and objects last; equal values by key.
struct CloudQuery {
  /// The child whose value orders the children; empty orders them by key.
  std::string orderByChild;
  /// Only the children that order at or after this value.
  std::optional<nlohmann::json> startAt;
  /// Only the last this many in that order; 0 takes all.
  int limitToLast = 0;
};

/// What a listener hears about a child of the node it watches.
MIRVO_ENUM(CloudChildEvent, Added, Changed, Removed);

/// What a transaction's change answers: the node's new value, or nothing to leave it as it is and end the transaction
/// without committing.
using CloudChange = std::function<std::optional<nlohmann::json>(const std::optional<nlohmann::json>& current)>;

/// The nodes that a transaction over several reads, by their paths: each as it stands, nothing where there is none.
using CloudNodes = std::map<std::string, std::optional<nlohmann::json>>;
/// What such a transaction writes, in this order: a value for each path, which lies at or below one of the nodes that
/// it read. A null value removes the node there, and placeholders become the server's time, as in `Set`.
using CloudWrites = std::vector<std::pair<std::string, nlohmann::json>>;
/// Answers the writes for the nodes as they stand, or nothing to write nothing and end without committing.
using CloudChanges = std::function<std::optional<CloudWrites>(const CloudNodes& current)>;

class CloudDatabase {
 public:
  /// The placeholder that a write replaces with the server's time, in milliseconds since 1970.
  static nlohmann::json ServerTimestamp() { return {{".sv", "timestamp"}}; }
  /// Whether a key may stand in a path: not empty, and without ".", "#", "$", "[", "]", "/" or a control character.
  static bool IsValidKey(std::string_view key);
  /// Whether `path` is that node or lies below it; every path lies below the root, "".
  static bool IsAtOrBelow(std::string_view path, std::string_view node);
  /// Whether `path` is one of the nodes or lies below one.
  static bool IsWithin(std::string_view path, const std::vector<std::string>& nodes);

  /// The node with all its children in key order, as a plain read gives it.
  static CloudSnapshot SnapshotOf(std::string key, std::optional<nlohmann::json> value);
  /// Where a value's kind stands in the database's order: 0 for a missing one, then false, true, numbers, texts, and 5
  /// for objects.
  static int RankOf(const nlohmann::json* value);
  /// Below 0 when `a` comes before `b` in the database's order, 0 when they are level. Null stands for a missing value.
  static int CompareValues(const nlohmann::json* a, const nlohmann::json* b);

  /// Made from `cloud.url`.
  static std::unique_ptr<CloudDatabase> MakeLocal();
  virtual ~CloudDatabase() = default;

  /// Answers whether the database can be used at all: the file can be opened, or the server reached.
  virtual void CheckDependencies(std::function<void(bool available)> answer) = 0;

  /// A new key under that path, made here without asking the database: unique, and later keys sort after earlier ones.
  virtual std::string PushKey() = 0;

  /// The node and all below it.
  virtual void Get(std::string path, std::function<void(CloudOutcome, CloudSnapshot)> answer) = 0;
  /// The node with only the children that the query takes, in its order.
  virtual void Query(std::string path, CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) = 0;

  /// Replaces the node with the value; a null value removes it. Placeholders anywhere in the value become the server's
  /// time.
  virtual void Set(std::string path, nlohmann::json value, std::function<void(CloudOutcome)> done = {}) = 0;
  /// The same with a JSON text, which faults when it does not parse.
  virtual void SetJson(std::string path, std::string json, std::function<void(CloudOutcome)> done = {}) = 0;
  virtual void Remove(std::string path, std::function<void(CloudOutcome)> done = {}) = 0;

  /// Runs `change` on the node's current value, on a worker thread, as often as it takes for no other client to have
  /// changed the node in between, then writes what it answers. `done` hears whether a value was committed, and the
  /// node as it then stands.
  virtual void Transaction(std::string path, CloudChange change,
                           std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) = 0;

  /// Reads every node of `paths`, runs `change` on what they hold, and writes everything it answers or nothing, with no
  /// other client's write between the read and the write. The change runs on a worker thread, once, or again from the
  /// start where the back end retries a conflict; it reads only what it is given. A change that throws, or answers a
  /// write outside its nodes, faults the transaction, which then writes nothing. `done` hears whether it committed.
  virtual void TransactionOver(std::vector<std::string> paths, CloudChanges change,
                               std::function<void(CloudOutcome, bool committed)> done) = 0;

  /// Until `StopListening`: first `Added` for each child that the query takes now, then every later change of the
  /// children it takes, made by any client. Answers an id for `StopListening`.
  virtual std::int64_t ListenToChildren(std::string path, CloudQuery query,
                                        std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) = 0;
  /// After it returns the listener is not called again.
  virtual void StopListening(std::int64_t listener) = 0;
};

}  // namespace mirvo

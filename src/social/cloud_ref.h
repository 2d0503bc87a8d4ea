// A place in the cloud database's tree, reached from the root by child steps:
//
//   DBManager::Instance->dbRef.Child("Team").Child(teamId).Get(...);
//
// It only builds the path; every request goes to the database as it stands.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "services/cloud_database.h"

namespace mirvo {

class CloudRef {
 public:
  /// Empty: reaches nothing.
  CloudRef() = default;
  /// The root.
  explicit CloudRef(CloudDatabase& database) : database_(&database) {}

  explicit operator bool() const { return database_ != nullptr; }

  /// Empty at the root.
  const std::string& Path() const { return path_; }
  /// The last key of the path.
  std::string Key() const { return path_.substr(path_.rfind('/') + 1); }

  /// `key` may itself be a path of keys joined by "/".
  CloudRef Child(std::string_view key) const {
    CloudRef child = *this;
    if (!child.path_.empty()) child.path_ += '/';
    child.path_ += key;
    return child;
  }
  /// The child at a new push key.
  CloudRef Push() const { return Child(Database().PushKey()); }

  CloudDatabase& Database() const {
    if (!database_) throw std::logic_error("The cloud database is not ready: " + path_);
    return *database_;
  }

  void Get(std::function<void(CloudOutcome, CloudSnapshot)> answer) const { Database().Get(path_, std::move(answer)); }
  void Query(CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) const {
    Database().Query(path_, std::move(query), std::move(answer));
  }
  void Set(nlohmann::json value, std::function<void(CloudOutcome)> done = {}) const {
    Database().Set(path_, std::move(value), std::move(done));
  }
  void SetJson(std::string json, std::function<void(CloudOutcome)> done = {}) const {
    Database().SetJson(path_, std::move(json), std::move(done));
  }
  void Remove(std::function<void(CloudOutcome)> done = {}) const { Database().Remove(path_, std::move(done)); }
  void Transaction(CloudChange change, std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) const {
    Database().Transaction(path_, std::move(change), std::move(done));
  }
  /// Sets these members of the node in one change that leaves the rest as it stands, and only while the node is
  /// there: a node that has gone (a team that was removed, a member's row that a kick took) is not made again by a
  /// write of its members. `done` hears whether the node was there.
  void UpdateWhileThere(nlohmann::json members, std::function<void(CloudOutcome, bool there)> done = {}) const {
    Transaction(
        [members = std::move(members)](const std::optional<nlohmann::json>& node) -> std::optional<nlohmann::json> {
          if (!node || !node->is_object()) return std::nullopt;
          nlohmann::json changed = *node;
          changed.update(members);
          return changed;
        },
        [done = std::move(done)](CloudOutcome outcome, bool there, const CloudSnapshot& /*node*/) {
          if (done) done(outcome, there);
        });
  }
  /// A transaction over several nodes of the tree; `paths`, and the paths of what the change writes, are the full
  /// paths from the root, whichever node this reaches.
  void TransactionOver(std::vector<std::string> paths, CloudChanges change,
                       std::function<void(CloudOutcome, bool committed)> done) const {
    Database().TransactionOver(std::move(paths), std::move(change), std::move(done));
  }
  std::int64_t ListenToChildren(CloudQuery query, std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) const {
    return Database().ListenToChildren(path_, std::move(query), std::move(onEvent));
  }

 private:
  CloudDatabase* database_ = nullptr;
  std::string path_;
};

}  // namespace mirvo

// The cloud database as a game on a poor connection meets it, for journeys that need what the driver's instant answers
// never show: two taps that both go out before the first answer is back, or a write that is lost on the way while the
// next ones get through.
//
//   cloud-lag 60        every answer reaches the game a second late
//   cloud-refuse Team   the game's writes at or below "Team" fault, as if the connection dropped each of them, and so
//                       does a transaction over several nodes of which any is there
//   cloud-allow Team    and from now on they get through again
//   cloud-away          every request faults and the check finds no database, as when the server or the file is
//                       lost; the listeners hear nothing
//   cloud-back          and the database is there again
//   cloud-lose-answer Team   the game's writes at or below "Team" reach the database, but the game hears each as
//                       faulted, as when the connection breaks after the database has taken it
//
// It stands in front of the database that the settings name, made when the game first asks for it. The driver's own
// `cloud-set` and cloud conditions reach that database directly, neither late nor refused.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/cloud_database.h"

namespace mirvo {

/// What the journey has asked of the connection; shared by the runs of one game, and changed at once.
struct Connection {
  std::mutex mutex;
  int lagFrames = 0;
  /// Paths at or below which writes fault.
  std::vector<std::string> refused;
  /// The database can't be reached: every request faults.
  bool away = false;
  /// Paths at or below which writes go through, while their answers say that they faulted.
  std::vector<std::string> answerLost;
};

class SlowCloud final : public CloudDatabase {
 public:
  explicit SlowCloud(std::shared_ptr<Connection> connection);
  ~SlowCloud() override;
  SlowCloud(const SlowCloud&) = delete;
  SlowCloud& operator=(const SlowCloud&) = delete;

  /// The database behind it.
  CloudDatabase& Inner();
  /// Main thread, before each frame: hands the game the answers whose time has come.
  void Deliver();

  void CheckDependencies(std::function<void(bool available)> answer) override;
  std::string PushKey() override;
  void Get(std::string path, std::function<void(CloudOutcome, CloudSnapshot)> answer) override;
  void Query(std::string path, CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) override;
  void Set(std::string path, nlohmann::json value, std::function<void(CloudOutcome)> done) override;
  void SetJson(std::string path, std::string json, std::function<void(CloudOutcome)> done) override;
  void Remove(std::string path, std::function<void(CloudOutcome)> done) override;
  void Transaction(std::string path, CloudChange change,
                   std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) override;
  void TransactionOver(std::vector<std::string> paths, CloudChanges change,
                       std::function<void(CloudOutcome, bool committed)> done) override;
  std::int64_t ListenToChildren(std::string path, CloudQuery query,
                                std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) override;
  void StopListening(std::int64_t listener) override;

 private:
  struct Held {
    std::function<void()> deliver;
    /// The listener that it is for, or 0.
    std::int64_t listener = 0;
    /// The frame from which it may go; unset until a frame has seen it.
    std::optional<std::int64_t> due;
  };

  int Lag() const;
  /// Any thread: keeps the answer until its time, or, without a lag and with nothing waiting before it, hands it on at
  /// once if it may.
  void Hold(std::function<void()> deliver, std::int64_t listener = 0, bool mayGoAtOnce = true);
  bool Away();
  /// Whether a write there faults: the database is away, or the path refused.
  bool Refuses(const std::string& path);
  bool LosesAnswer(const std::string& path);
  /// The answer of a refused write, which comes as late as any other.
  void Refuse(const std::function<void(CloudOutcome)>& done);
  /// The answer of a read while the database is away.
  void Unread(const std::function<void(CloudOutcome, CloudSnapshot)>& answer);
  /// The answer that the game hears of a write at `path`: the database's own, or a fault where the answer is lost.
  std::function<void(CloudOutcome)> Answering(const std::string& path, std::function<void(CloudOutcome)> done);

  std::shared_ptr<Connection> connection_;
  std::mutex mutex_;
  std::vector<Held> held_;
  /// While the main thread hands on what was held, which a newer answer must not overtake.
  bool delivering_ = false;
  std::set<std::int64_t> stopped_;
  /// The inner database's listener of each of ours.
  std::map<std::int64_t, std::int64_t> listeners_;
  std::int64_t lastListener_ = 0;
  std::int64_t frame_ = 0;
  std::unique_ptr<CloudDatabase> inner_;
};

}  // namespace mirvo

/*
 * Stands between the game and an inner CloudDatabase and decides when, and with what outcome, each
 * answer reaches the game. A request first looks at the shared Connection, then either goes to the
 * inner database or queues a fault. Answers become closures that pass through Hold into one queue,
 * from which Deliver hands them on, frame by frame, in the order they came. The queue and the
 * frame count are under mutex_, while the listener maps and inner_ take no lock, so requests and
 * StopListening belong on the thread that calls Deliver.
 */
#include "driver/slow_cloud.h"

#include <algorithm>
#include <utility>

namespace mirvo {

SlowCloud::SlowCloud(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

// The callbacks given to the inner database capture this object and use mutex_ and held_, so the
// database has to go while those members still exist.
SlowCloud::~SlowCloud() {
  // First the database, which calls nothing once it is gone, then what it had answered.
  inner_.reset();
}

CloudDatabase& SlowCloud::Inner() {
  if (!inner_) inner_ = CloudDatabase::MakeLocal();
  return *inner_;
}

int SlowCloud::Lag() const {
  const std::scoped_lock lock(connection_->mutex);
  return connection_->lagFrames;
}

void SlowCloud::Hold(std::function<void()> deliver, std::int64_t listener, bool mayGoAtOnce) {
  // Read before mutex_ is taken; no method holds both mutexes at once, so they can't deadlock.
  const int lag = Lag();
  {
    const std::scoped_lock lock(mutex_);
    // Without a lag an answer of the database goes on at once, as it would without this, unless an earlier one still
    // waits: answers keep the order of their requests.
    if (!mayGoAtOnce || lag > 0 || !held_.empty() || delivering_) {
      held_.push_back(Held{std::move(deliver), listener, std::nullopt});
      return;
    }
  }
  // Called without the lock, because the game may make its next request in here, whose answer
  // comes back into Hold and locks mutex_ again.
  deliver();
}

// An answer gets its due frame from the first Deliver that sees it and keeps it, even if the lag
// changes later. With a lag of 2, one first seen in frame 10 goes in frame 12; without a lag it
// goes in the frame that first sees it.
void SlowCloud::Deliver() {
  const int lag = Lag();
  std::vector<Held> ready;
  {
    const std::scoped_lock lock(mutex_);
    ++frame_;
    // In the order in which they came, so that one client's answers keep their order.
    std::size_t kept = 0;
    // Once one answer has to wait, all behind it wait too. If the lag drops from 60 to 0, an
    // answer due in frame 2 still stays behind an earlier one due in frame 61.
    bool waiting = false;
    for (Held& held : held_) {
      if (!held.due) held.due = frame_ + lag;
      waiting |= *held.due > frame_;
      if (waiting) {
        held_[kept++] = std::move(held);
      } else {
        ready.push_back(std::move(held));
      }
    }
    held_.resize(kept);
    // Set under the same lock that takes the answers out, so that Hold can't find an empty queue
    // and let a new answer pass the ones about to be called.
    delivering_ = !ready.empty();
  }
  for (Held& held : ready) {
    // Tested just before each call and not while sorting, since an earlier answer of the same
    // batch may have stopped this listener.
    if (held.listener != 0 && stopped_.contains(held.listener)) continue;
    held.deliver();
  }
  const std::scoped_lock lock(mutex_);
  delivering_ = false;
}

bool SlowCloud::Away() {
  const std::scoped_lock lock(connection_->mutex);
  return connection_->away;
}

bool SlowCloud::Refuses(const std::string& path) {
  const std::scoped_lock lock(connection_->mutex);
  if (connection_->away) return true;
  return IsWithin(path, connection_->refused);
}

bool SlowCloud::LosesAnswer(const std::string& path) {
  const std::scoped_lock lock(connection_->mutex);
  return IsWithin(path, connection_->answerLost);
}

std::function<void(CloudOutcome)> SlowCloud::Answering(const std::string& path,
                                                       std::function<void(CloudOutcome)> done) {
  // Settled when the request is made: a change to the connection before the answer comes back
  // doesn't touch this write.
  const bool lost = LosesAnswer(path);
  return [this, lost, done = std::move(done)](CloudOutcome outcome) {
    if (done) Hold([done, outcome = lost ? CloudOutcome::Faulted : outcome] { done(outcome); });
  };
}

void SlowCloud::Refuse(const std::function<void(CloudOutcome)>& done) {
  // Not on the caller's own thread, within its request: from the next frame on.
  Hold(
      [done] {
        if (done) done(CloudOutcome::Faulted);
      },
      0, /*mayGoAtOnce=*/false);
}

void SlowCloud::Unread(const std::function<void(CloudOutcome, CloudSnapshot)>& answer) {
  Hold([answer] { answer(CloudOutcome::Faulted, CloudSnapshot{}); }, 0, /*mayGoAtOnce=*/false);
}

void SlowCloud::CheckDependencies(std::function<void(bool available)> answer) {
  if (Away()) return Hold([answer] { answer(false); }, 0, /*mayGoAtOnce=*/false);
  Inner().CheckDependencies(
      [this, answer = std::move(answer)](bool available) { Hold([answer, available] { answer(available); }); });
}

std::string SlowCloud::PushKey() { return Inner().PushKey(); }

void SlowCloud::Get(std::string path, std::function<void(CloudOutcome, CloudSnapshot)> answer) {
  // Reads fail only while the database is away; the refused paths concern writes alone.
  if (Away()) return Unread(answer);
  Inner().Get(std::move(path), [this, answer = std::move(answer)](CloudOutcome outcome, CloudSnapshot node) {
    Hold([answer, outcome, node = std::move(node)] { answer(outcome, node); });
  });
}

void SlowCloud::Query(std::string path, CloudQuery query, std::function<void(CloudOutcome, CloudSnapshot)> answer) {
  if (Away()) return Unread(answer);
  Inner().Query(std::move(path), std::move(query),
                [this, answer = std::move(answer)](CloudOutcome outcome, CloudSnapshot node) {
                  Hold([answer, outcome, node = std::move(node)] { answer(outcome, node); });
                });
}

void SlowCloud::Set(std::string path, nlohmann::json value, std::function<void(CloudOutcome)> done) {
  if (Refuses(path)) return Refuse(done);
  // Has to come before the call below, which moves the path away.
  auto answer = Answering(path, std::move(done));
  Inner().Set(std::move(path), std::move(value), std::move(answer));
}

void SlowCloud::SetJson(std::string path, std::string json, std::function<void(CloudOutcome)> done) {
  if (Refuses(path)) return Refuse(done);
  auto answer = Answering(path, std::move(done));
  Inner().SetJson(std::move(path), std::move(json), std::move(answer));
}

void SlowCloud::Remove(std::string path, std::function<void(CloudOutcome)> done) {
  // Writing null stands for removal, so refused paths and lost answers apply here through Set.
  Set(std::move(path), nullptr, std::move(done));
}

void SlowCloud::Transaction(std::string path, CloudChange change,
                            std::function<void(CloudOutcome, bool committed, CloudSnapshot)> done) {
  if (Refuses(path)) {
    return Hold(
        [done] {
          if (done) done(CloudOutcome::Faulted, false, CloudSnapshot{});
        },
        0, /*mayGoAtOnce=*/false);
  }
  const bool lost = LosesAnswer(path);
  Inner().Transaction(std::move(path), std::move(change),
                      [this, lost, done = std::move(done)](CloudOutcome outcome, bool committed, CloudSnapshot node) {
                        if (!done) return;
                        // The inner database may well have committed the change; the game hears a
                        // fault, no commit and an empty snapshot.
                        if (lost) return Hold([done] { done(CloudOutcome::Faulted, false, CloudSnapshot{}); });
                        Hold([done, outcome, committed, node = std::move(node)] { done(outcome, committed, node); });
                      });
}

void SlowCloud::TransactionOver(std::vector<std::string> paths, CloudChanges change,
                                std::function<void(CloudOutcome, bool committed)> done) {
  // One refused path is enough to fault the whole transaction, and then the change isn't run at
  // all.
  if (std::ranges::any_of(paths, [this](const std::string& path) { return Refuses(path); })) {
    return Hold(
        [done] {
          if (done) done(CloudOutcome::Faulted, false);
        },
        0, /*mayGoAtOnce=*/false);
  }
  const bool lost = std::ranges::any_of(paths, [this](const std::string& path) { return LosesAnswer(path); });
  Inner().TransactionOver(std::move(paths), std::move(change),
                          [this, lost, done = std::move(done)](CloudOutcome outcome, bool committed) {
                            if (!done) return;
                            if (lost) return Hold([done] { done(CloudOutcome::Faulted, false); });
                            Hold([done, outcome, committed] { done(outcome, committed); });
                          });
}

std::int64_t SlowCloud::ListenToChildren(std::string path, CloudQuery query,
                                         std::function<void(CloudChildEvent, CloudSnapshot)> onEvent) {
  // Our own number, from 1 up, as 0 marks an answer that belongs to no listener. The callback
  // needs it before the inner database has returned its own.
  const std::int64_t id = ++lastListener_;
  const std::int64_t inner =
      Inner().ListenToChildren(std::move(path), std::move(query),
                               [this, id, onEvent = std::move(onEvent)](CloudChildEvent event, CloudSnapshot child) {
                                 // What changes while the database is away is not heard over the lost connection.
                                 if (Away()) return;
                                 Hold([onEvent, event, child = std::move(child)] { onEvent(event, child); }, id);
                               });
  listeners_[id] = inner;
  return id;
}

void SlowCloud::StopListening(std::int64_t listener) {
  const auto found = listeners_.find(listener);
  if (found == listeners_.end()) return;
  Inner().StopListening(found->second);
  listeners_.erase(found);
  // Events already queued for this listener are still in held_; Deliver drops them by this set.
  // Numbers are never given twice, so an entry can't silence a later listener.
  stopped_.insert(listener);
}

}  // namespace mirvo

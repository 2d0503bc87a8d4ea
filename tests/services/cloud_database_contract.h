// What every implementation of the cloud database must do. An implementation passes it by one instantiation:
//
//   INSTANTIATE_TEST_SUITE_P(Sqlite, CloudDatabaseContract, testing::Values(CloudDatabaseMaker{...}));
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "services/cloud_database.h"

namespace mirvo {

struct CloudDatabaseMaker {
  std::string name;
  /// Makes a new, empty database for one test, and answers how to open another client of it; answers nothing when
  /// there is nothing to test on here, and the test skips.
  std::function<std::function<std::unique_ptr<CloudDatabase>()>()> makeDatabase;
};

inline void PrintTo(const CloudDatabaseMaker& maker, std::ostream* out) { *out << maker.name; }

/// Waits for the answer of one request, which comes on the database's worker.
template <class... Values>
class Answer {
 public:
  std::function<void(Values...)> Callback() {
    return [promise = promise_](Values... values) { promise->set_value(std::make_tuple(std::move(values)...)); };
  }
  /// Fails the test when no answer comes in a long while.
  std::tuple<Values...> Wait() {
    std::future<std::tuple<Values...>> future = promise_->get_future();
    if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "No answer came";
      return {};
    }
    return future.get();
  }

 private:
  std::shared_ptr<std::promise<std::tuple<Values...>>> promise_ =
      std::make_shared<std::promise<std::tuple<Values...>>>();
};

/// What a listener heard, as "Added key value" lines, for the test's thread to wait on.
class Heard {
 public:
  std::function<void(CloudChildEvent, CloudSnapshot)> Callback() {
    return [this](CloudChildEvent event, CloudSnapshot child) {
      const std::scoped_lock lock(mutex_);
      lines_.push_back(std::string(EnumName(event)) + " " + child.key +
                       (child.Exists() ? " " + child.value->dump() : ""));
      arrived_.notify_all();
    };
  }
  /// Waits until `count` lines have come, and answers all that came after the first `from`.
  std::vector<std::string> WaitFor(std::size_t count, std::size_t from = 0) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return lines_.size() >= count; })) {
      ADD_FAILURE() << "Only " << lines_.size() << " of " << count << " events came";
    }
    return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines_.size())), lines_.end()};
  }
  /// Waits for the line after those that `Next` has answered, and answers it; empty when none comes.
  std::string Next() {
    const std::vector<std::string> lines = WaitFor(read_ + 1, read_);
    if (lines.empty()) return "";
    ++read_;
    return lines.front();
  }
  /// Whether every line that came has been answered by `Next`.
  bool AllRead() {
    const std::scoped_lock lock(mutex_);
    return lines_.size() == read_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> lines_;
  std::size_t read_ = 0;
};

class CloudDatabaseContract : public testing::TestWithParam<CloudDatabaseMaker> {
 protected:
  void SetUp() override {
    openClient_ = GetParam().makeDatabase();
    if (!openClient_) GTEST_SKIP() << "There is no " << GetParam().name << " to test on";
    db_ = openClient_();
  }

  std::unique_ptr<CloudDatabase> NewClient() { return openClient_(); }

  static CloudOutcome Set(CloudDatabase& db, const std::string& path, const nlohmann::json& value) {
    Answer<CloudOutcome> done;
    db.Set(path, value, done.Callback());
    return std::get<0>(done.Wait());
  }
  CloudOutcome Set(const std::string& path, const nlohmann::json& value) { return Set(*db_, path, value); }

  static CloudSnapshot Get(CloudDatabase& db, const std::string& path) {
    Answer<CloudOutcome, CloudSnapshot> answer;
    db.Get(path, answer.Callback());
    auto [outcome, snapshot] = answer.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed) << path;
    return snapshot;
  }
  CloudSnapshot Get(const std::string& path) { return Get(*db_, path); }

  /// The keys of the children that the query takes, in its order.
  std::vector<std::string> KeysOf(const std::string& path, const CloudQuery& query) {
    Answer<CloudOutcome, CloudSnapshot> answer;
    db_->Query(path, query, answer.Callback());
    auto [outcome, snapshot] = answer.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed) << path;
    std::vector<std::string> keys;
    for (const CloudSnapshot& child : snapshot.children) keys.push_back(child.key);
    return keys;
  }

  std::function<std::unique_ptr<CloudDatabase>()> openClient_;
  std::unique_ptr<CloudDatabase> db_;
};

}  // namespace mirvo

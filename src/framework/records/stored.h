// Names for what the record store keeps, so that a key's table, type and default are written once. They hold no value
// themselves: every read and every change goes to the store.
//
//   const Stored<int> kGold{"UserData", "UserGold"};          kGold.Add(50);
//   const StoredFamily<int> kWins{"GameWinNum", "Win_"};      kWins.Today().Get();
#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/saturate.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"

namespace mirvo {

/// The local month and day, as "12_5".
std::string DaySuffix();

/// One record: a flag, an `int`, a `std::int64_t`, a `float` or a text.
template <class T>
struct Stored {
  std::string table;
  std::string key;
  T defaultValue{};

  T Get() const {
    if constexpr (std::same_as<T, bool>) {
      return RecordManager::GetBoolRecord(table, key, defaultValue);
    } else if constexpr (std::same_as<T, int>) {
      return RecordManager::GetIntRecord(table, key, defaultValue);
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return RecordManager::GetLongRecord(table, key, defaultValue);
    } else if constexpr (std::same_as<T, float>) {
      return RecordManager::GetFloatRecord(table, key, defaultValue);
    } else {
      return RecordManager::GetStringRecord(table, key, defaultValue);
    }
  }

  void Set(const T& value) const { RecordManager::SaveRecord(table, key, value); }

  /// The sum stops at `limit`, and never wraps round.
  void Add(int amount, int limit = std::numeric_limits<int>::max()) const requires std::same_as<T, int> {
    Set(std::min(SaturatingAdd(Get(), amount), limit));
  }
};

/// Records whose keys differ only in their ending: one for each level, each booster or each day.
template <class T>
struct StoredFamily {
  std::string table;
  std::string prefix;
  T defaultValue{};

  Stored<T> For(std::string_view suffix) const { return {table, prefix + std::string(suffix), defaultValue}; }
  Stored<T> For(int number) const { return For(std::to_string(number)); }
  /// The key has no year, so the same date a year later finds the old value.
  Stored<T> Today() const { return For(DaySuffix()); }
};

/// One countdown of `CountDownTimerManager`, with the period in seconds that it starts with.
struct StoredCountDown {
  std::string name;
  int period = 0;

  /// Null when it was never started.
  std::shared_ptr<CountDown> Find() const;
  /// Starts it if it was never started.
  std::shared_ptr<CountDown> Get() const;
  /// Starts a whole period now, whether or not it was started before.
  void Restart() const;

  /// Until its first period ends; 0 after that, and when it was never started.
  int SecondsLeft() const;
  bool IsRunning() const { return SecondsLeft() > 0; }
};

}  // namespace mirvo

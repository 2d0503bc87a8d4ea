// The engine's log. It writes nowhere by itself: whoever wants the messages listens with a `LogHook`.
// Any thread may log; hooks run on that thread, one message at a time.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/enum.h"

namespace mirvo {

MIRVO_ENUM(LogType, Error, Assert, Warning, Log, Exception);

struct LogMessage {
  LogType type;
  std::string text;

  bool IsFault() const { return type != LogType::Warning && type != LogType::Log; }
};

class Logger {
 public:
  /// Switched off, only hooks that hear `LogHook::Hears::AllFaults` still get anything. A run starts switched on.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  static void Write(LogType type, std::string text);

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (IsEnabled()) Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
  }

  template <class... Args>
  static void Warn(fmt::format_string<Args...> format, Args&&... args) {
    if (IsEnabled()) Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
  }

  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
  }
};

/// Listens to the log for as long as it lives.
class LogHook {
 public:
  enum class Hears {
    WhileEnabled,  ///< Every message, while the log is switched on.
    AllFaults,     ///< Errors, assertions and exceptions, also while it is switched off.
  };

  LogHook(Hears hears, std::function<void(const LogMessage&)> listener);
  ~LogHook();
  LogHook(const LogHook&) = delete;
  LogHook& operator=(const LogHook&) = delete;

 private:
  friend class Logger;
  Hears hears_;
  std::function<void(const LogMessage&)> listener_;
};

/// Makes a call whose failure must end only that call: an exception is logged after `prefix`. Answers whether it ran
/// to its end.
template <class F>
bool Guarded(F&& call, std::string_view prefix = {}) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& error) {
    Logger::Write(LogType::Exception, std::string(prefix) + error.what());
    return false;
  }
}

}  // namespace mirvo

/*
 * Passes each message to the registered hooks in the order they were made. One recursive mutex
 * covers both the list and the calls, so destroying a hook waits for a message that another thread
 * is still delivering.
 */
#include "engine/core/logger.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace mirvo {
namespace {

std::atomic<bool> logEnabled{true};

struct Hooks {
  std::recursive_mutex mutex;  // A hook may log.
  std::vector<LogHook*> all;
};

Hooks& AllHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void Logger::SetEnabled(bool enabled) { logEnabled = enabled; }
bool Logger::IsEnabled() { return logEnabled; }

void Logger::Write(LogType type, std::string text) {
  const LogMessage message{type, std::move(text)};
  Hooks& hooks = AllHooks();
  const std::scoped_lock lock(hooks.mutex);
  for (const LogHook* hook : hooks.all) {
    // While the log is off, an Error still reaches an `AllFaults` hook, but a Warning reaches no
    // hook.
    if (hook->hears_ == LogHook::Hears::AllFaults ? message.IsFault() : IsEnabled()) hook->listener_(message);
  }
}

LogHook::LogHook(Hears hears, std::function<void(const LogMessage&)> listener)
    : hears_(hears), listener_(std::move(listener)) {
  const std::scoped_lock lock(AllHooks().mutex);
  AllHooks().all.push_back(this);
}

LogHook::~LogHook() {
  const std::scoped_lock lock(AllHooks().mutex);
  std::erase(AllHooks().all, this);
}

}  // namespace mirvo

#include "engine/core/per_run.h"

#include <vector>

namespace mirvo::detail {
namespace {

struct Entry {
  std::shared_ptr<void> state;
  void (*forget)();
};

/// Also cleans up after code that used such state without an engine.
struct Entries : std::vector<Entry> {
  Entries() = default;
  Entries(const Entries&) = delete;
  Entries& operator=(const Entries&) = delete;
  ~Entries() { End(); }

  void End() {
    while (!empty()) {
      const Entry entry = std::move(back());
      pop_back();
      entry.forget();
    }
  }
};

Entries& AllEntries() {
  static Entries entries;
  return entries;
}

}  // namespace

void AdoptPerRunState(std::shared_ptr<void> state, void (*forget)()) {
  AllEntries().push_back({std::move(state), forget});
}

void EndPerRunState() { AllEntries().End(); }

}  // namespace mirvo::detail

#include "engine/core/ref.h"

#include <vector>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

/// Slot 0 belongs to empty handles, whose generation 0 it never matches.
constexpr std::uint32_t kNeverAlive = 1;

struct Slots {
  std::vector<std::uint32_t> generations{kNeverAlive};
  std::vector<std::uint32_t> free;
};

/// Never destroyed, so that handles stay safe to test while the process exits.
Slots& AllSlots() {
  static union Immortal {
    Immortal() : slots() {}
    // Empty, where `= default` would destroy the slots.
    ~Immortal() {}  // NOLINT(modernize-use-equals-default)
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;
    Slots slots;
  } immortal;
  return immortal.slots;
}

}  // namespace

constinit const std::uint32_t* LifeId::generations_ = &kNeverAlive;

Tracked::Tracked() {
  Slots& slots = AllSlots();
  if (slots.free.empty()) {
    life_.slot_ = static_cast<std::uint32_t>(slots.generations.size());
    slots.generations.push_back(0);
    LifeId::generations_ = slots.generations.data();
  } else {
    life_.slot_ = slots.free.back();
    slots.free.pop_back();
  }
  life_.generation_ = slots.generations[life_.slot_];
}

Tracked::~Tracked() {
  Slots& slots = AllSlots();
  ++slots.generations[life_.slot_];
  slots.free.push_back(life_.slot_);
}

int Tracked::LiveCount() {
  const Slots& slots = AllSlots();
  return static_cast<int>(slots.generations.size() - 1 - slots.free.size());
}

void detail::ThrowDeadReference(const std::type_info& handle, bool wasAssigned) {
  throw DeadReference(TypeName(handle) + (wasAssigned ? " was used after its target was destroyed" : " is empty"));
}

}  // namespace mirvo

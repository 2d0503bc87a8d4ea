#include "engine/core/callback.h"

#include <atomic>

namespace mirvo::detail {

CallbackKey UniqueCallbackKey() {
  static std::atomic<std::uintptr_t> serial{0};
  // No function's address has all bits set in its second word.
  return {++serial, ~std::uintptr_t{0}};
}

}  // namespace mirvo::detail

// The components of one class that have signed up, so that nobody searches the tree for them.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/scene/object.h"

namespace mirvo {

template <class T>
class Roster {
 public:
  /// Once for each component, which stays listed until it is destroyed.
  static void Add(T& component) {
    std::vector<Ref<T>>& members = PerRun<Roster>().members_;
    if (members.size() == members.capacity()) std::erase(members, nullptr);
    members.emplace_back(&component);
  }

  /// Visits those that are enabled and active, the oldest first; also those that are just about to wake.
  template <class Visit>
  static void ForEach(Visit visit) {
    for (const Ref<T>& member : PerRun<Roster>().members_) {
      if (member && member->IsEnabled() && member->object->IsActiveInTree()) visit(*member);
    }
  }

 private:
  std::vector<Ref<T>> members_;
};

}  // namespace mirvo

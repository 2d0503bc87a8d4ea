// Base of whatever `GameObjectManager` keeps in a pool. An object comes back as it was parked, so a subclass resets in
// `OnFetch` or `OnRecycle` what must not carry over.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class PoolObject : public Component {
 public:
  /// Whether the pool deactivates the object. Otherwise it stays active, far out of view.
  bool SetActive = true;

  bool IsParked() const { return parked_; }

  void Describe(Schema& schema) override;

 protected:
  /// Once, before the first `OnFetch`.
  virtual void OnCreate() {}
  virtual void OnFetch() {}
  virtual void OnRecycle() {}
  /// When its pool is emptied.
  virtual void OnObjectDestroy() {}

 private:
  friend class GameObjectManager;

  bool parked_ = false;
  /// Tells one use of the object from the next.
  int timesRecycled_ = 0;
};

}  // namespace mirvo

// The game's one client of the cloud database that the team feature, the leaderboards and the progress backup share.
// It checks that the database can be used, keeps the root through which every path is reached, and takes the answers
// of its own requests onto the main thread.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/cloud_ref.h"

namespace mirvo {

class DBManager : public Component {
 public:
  static inline Ref<DBManager> Instance;

  /// The start-up hook: makes the kept object "[DBManager]" with this on it.
  static void Init();

  /// Checks, again at every call, whether the database can be used. If it can, `app` and `dbRef` are set on the main
  /// thread and the team page goes on with `TeamManager::InitFirebaseEnd`; if not, the page stays as it is.
  void InitFirebase();

  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }
  const ActionQueue& ActionQueueOf() const { return _actionQueue; }

  /// The database behind `dbRef`; null until it has been found usable.
  CloudDatabase* app = nullptr;
  /// The root of the tree; empty until the database has been found usable.
  CloudRef dbRef;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  ActionQueue _actionQueue;
};

}  // namespace mirvo

// Keeps the started routines and resumes those that are due. Internal to the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace mirvo::detail {

/// A started routine with the chain of routines it is waiting on.
struct RunningRoutine : Tracked {
  RunningRoutine(LifeId runner, Routine routine);

  /// Runs up to the next wait or the end.
  void Resume();
  void Stop();
  /// Whether every routine of the chain still has the object it is a member of.
  bool SubjectsAlive() const;

  LifeId owner;
  std::unique_ptr<Routine> outermost;  ///< Null once it has ended.
  Routine::Handle innermost;
  Wait wait;
  std::int64_t waitFrame = 0;
  bool waiting = false;
  bool executing = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  RoutineHandle Start(LifeId owner, Routine routine);
  void StopAllOf(LifeId owner);
  void ResumeDue() { Resume(/*endOfFrame=*/false); }
  void ResumeAtEndOfFrame() { Resume(/*endOfFrame=*/true); }

 private:
  void Resume(bool endOfFrame);

  std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

}  // namespace mirvo::detail

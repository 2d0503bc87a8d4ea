/*
 * Turns the visible objects into one sorted list of jobs and lets each graphic draw itself through
 * a painter. The tree listing comes first, since jobs point into it, and the masks are updated
 * before a painter asks for its region. The lists are cleared, not freed, from frame to frame.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/render/mask_region.h"
#include "engine/render/painter.h"
#include "engine/scene/object.h"

namespace mirvo {
namespace {

struct Job {
  int order;
  /// Breaks ties, because a stable sort would allocate.
  int sequence;
  Graphic* graphic;
  const VisibleObject* place;

  bool operator<(const Job& other) const {
    return order != other.order ? order < other.order : sequence < other.sequence;
  }
};

/// Kept from frame to frame for its memory.
struct Workspace {
  std::vector<VisibleObject> places;
  std::vector<Job> jobs;
  MaskRegions masks;
};

// The jobs keep pointers to elements of `places`, so that vector must not change until the last
// job is drawn.
void ListJobs(const std::vector<VisibleObject>& places, std::vector<Job>& jobs) {
  jobs.clear();
  for (const VisibleObject& place : places) {
    if (place.opacity <= 0 || place.clip.Empty() || place.toScreen.Determinant() == 0) continue;
    for (const auto& component : place.object->Components()) {
      Graphic* graphic = component->AsGraphic();
      if (!graphic || !graphic->IsLive() || graphic->color.a <= 0) continue;
      // The size before the push is the job's number: the third job gets 2, which keeps tree order
      // within equal orders.
      jobs.push_back({graphic->order.value_or(place.order), static_cast<int>(jobs.size()), graphic, &place});
    }
  }
  if (!std::is_sorted(jobs.begin(), jobs.end())) std::sort(jobs.begin(), jobs.end());
}

}  // namespace

void DrawWorld(DrawList& list) {
  const Ref<Camera> camera = Camera::Main();
  list.background = camera ? camera->background : Camera::kDefaultBackground;
  list.vertices.clear();
  list.indices.clear();
  list.batches.clear();

  auto& [places, jobs, masks] = PerRun<Workspace>();
  ListInTreeOrder(places);
  ListJobs(places, jobs);
  masks.Update();
  for (const Job& job : jobs) {
    // The mask region is good only until the next `For`, so each painter must be done before the
    // next is made.
    Painter painter(list, *job.place, job.graphic->color, job.graphic->blend, masks.For(*job.place));
    Guarded([&] { job.graphic->Draw(painter); });
  }
}

}  // namespace mirvo

/*
 * Clears caches in two depths and reads the allocator's figures to decide when to do so.
 * MonitorMemorySize feeds two gauges, whose flags are kept for the run, and a gauge calls
 * FreeMemory, which includes all that FreeHeapMemory does. The F3 key goes straight to the lighter
 * FreeHeapMemory.
 */
#include "framework/app/memory_manager.h"

#include <malloc.h>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/input/input.h"
#include "framework/app/application_manager.h"
#include "framework/data/data_manager.h"
#include "framework/events/global_event.h"
#include "framework/records/record_manager.h"

namespace mirvo {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr double kFreeAbove = 0.7;

/// Acts once each time the use rises past a mark.
class Gauge {
 public:
  // With a limit of 250 the lower mark is 175, so readings of 170, 180, 190, 160 and 180 free
  // memory at both 180s. The warning shows the use measured before freeing.
  void Watch(std::size_t bytes, int limit, std::string_view warning) {
    const auto used = static_cast<int>(bytes / kMegabyte);
    if (Rises(high_, used > limit * kFreeAbove)) MemoryManager::FreeMemory();
    if (Rises(over_, used > limit)) Logger::Error("{}{}M", warning, used);
  }

 private:
  // The exchange stands on the left so that it runs every time; otherwise a falling value would
  // not clear the flag, and the next rise would be missed.
  static bool Rises(bool& flag, bool now) { return !std::exchange(flag, now) && now; }

  bool high_ = false;
  bool over_ = false;
};

struct Gauges {
  Gauge reserved, heap;
};

}  // namespace

void MemoryManager::Init() {
  ApplicationManager::Callbacks().s_OnApplicationUpdate.Add([] {
    if (Application::IsEditor() && Input::KeyPressed(Key::F3)) FreeHeapMemory();
  });
}

void MemoryManager::FreeHeapMemory() {
  GlobalEvent::DispatchEvent(MemoryEvent::FreeHeapMemory);
  DataManager::CleanCache();
  ConfigManager::CleanCache();
  RecordManager::CleanCache();
}

void MemoryManager::FreeMemory() {
  GlobalEvent::DispatchEvent(MemoryEvent::FreeMemory);
  FreeHeapMemory();
}

void MemoryManager::LoadRes(std::span<const std::string> resList, Callback<const LoadState&> callBack) {
  // Packaged resources load within the call; only resources from another place would need a queue over frames.
  static_assert(ResourceManager::m_gameLoadType == ResLoadLocation::Resource);
  for (const std::string& path : resList) {
    if (std::holds_alternative<std::monostate>(ResourceManager::Load(path))) {
      Logger::Error("Load Finsih CallBack Error : {}", path);
    }
  }
  // Also reached when a path failed or the list is empty, so completion does not mean that
  // everything loaded.
  callBack(LoadState::CompleteState);
}

void MemoryManager::UnLoadRes(std::span<const std::string> resList) {
  for (const std::string& path : resList) ResourceManager::UnLoad(path);
}

void MemoryManager::MonitorMemorySize() {
  const struct mallinfo2 memory = mallinfo2();
  auto& gauges = PerRun<Gauges>();
  gauges.reserved.Watch(memory.arena + memory.hblkhd, s_MaxMemoryUse, "总内存超标告警 ！当前总内存使用量： ");
  gauges.heap.Watch(memory.uordblks, s_MaxHeapMemoryUse, "堆内存超标告警 ！当前堆内存使用量： ");
}

}  // namespace mirvo

// Drops the framework's caches: on F3 in the editor, or when `MonitorMemorySize` finds that memory runs short. It also
// readies resources ahead of their use.
#pragma once

#include <span>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "framework/resources/resource_manager.h"

namespace mirvo {

MIRVO_ENUM(MemoryEvent, FreeHeapMemory, FreeMemory);

class MemoryManager {
 public:
  /// In megabytes.
  static constexpr int s_MaxMemoryUse = 250;
  static constexpr int s_MaxHeapMemoryUse = 80;

  /// Joins the application's update list.
  static void Init();

  static void FreeHeapMemory();
  static void FreeMemory();

  /// Frees memory when the use first passes 70% of a limit, and warns when it first passes the limit.
  static void MonitorMemorySize();

  /// Readies resources ahead of their use, so that their first use costs no time, and reports when they are ready.
  /// Packaged resources are ready within the call. One that does not exist is logged.
  static void LoadRes(std::span<const std::string> resList, Callback<const LoadState&> callBack);
  static void UnLoadRes(std::span<const std::string> resList);
};

}  // namespace mirvo

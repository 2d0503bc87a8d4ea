// Drops the framework's caches: on F3 in the editor, or when `MonitorMemorySize` finds that memory runs short.
#pragma once

#include "engine/core/enum.h"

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
};

}  // namespace mirvo

// Runs the asynchronous loads, on an object that outlives scenes, and reads and writes plain files for callers that go
// on whatever happens.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "framework/resources/resource_manager.h"

namespace mirvo {

class ResourceIOTool : public Component {
 public:
  static Ref<ResourceIOTool> GetInstance();

  void ResourceLoadAsync(std::string path, LoadCallBack callBack);

  /// Without its byte-order mark. A missing file is logged and reads as the empty text.
  static std::string ReadStringByFile(const std::string& path);
  static bool WriteStringByFile(const std::string& path, std::string_view content) { return CreateFile(path, content); }
  /// Leaves the old file or the new one, never a part. Answers whether it was written; a failure is logged.
  static bool CreateFile(const std::string& path, std::string_view bytes);
  static void DeleteFile(const std::string& path);

 private:
  Routine Load(std::string path, LoadCallBack callBack);

  static inline Ref<ResourceIOTool> instance_;
  LoadState m_loadState;
};

}  // namespace mirvo

/*
 * Reads packaged text in one call, and hands asynchronous loads to ResourceIOTool, since a load
 * over several frames needs a component to run its routine.
 */
#include "framework/resources/resource_manager.h"

#include "engine/assets/resources.h"
#include "framework/resources/resource_io_tool.h"

namespace mirvo {

std::string ResourceManager::ReadTextFile(std::string_view textName) {
  std::optional<std::string> text = Resources::ReadText(textName);
  if (!text) throw std::runtime_error("ReadTextFile not find " + std::string(textName));
  return std::move(*text);
}

void ResourceManager::LoadAsync(std::string path, LoadCallBack callBack) {
  ResourceIOTool::GetInstance()->ResourceLoadAsync(std::move(path), std::move(callBack));
}

}  // namespace mirvo

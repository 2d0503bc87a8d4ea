/*
 * Polls resource requests in a routine on one kept component, made on first use, and handles plain
 * files through static helpers that need no instance. ResourceLoadAsync starts Load, which reports
 * to the callback frame by frame until the request is done.
 */
#include "framework/resources/resource_io_tool.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "framework/singleton.h"

namespace mirvo {

Ref<ResourceIOTool> ResourceIOTool::GetInstance() {
  if (!instance_) instance_ = CreateKept<ResourceIOTool>("ResourceIO");
  return instance_;
}

void ResourceIOTool::ResourceLoadAsync(std::string path, LoadCallBack callBack) {
  StartRoutine(Load(std::move(path), std::move(callBack)));
}

Routine ResourceIOTool::Load(std::string path, LoadCallBack callBack) {
  const ResourceRequest request(std::move(path));
  while (true) {
    m_loadState = {request.IsDone(), request.Progress()};
    // Called before the wait, so a request that is done at once still gets its one call, in the
    // same step.
    callBack(m_loadState, request.Result());
    // The callback may have begun another load, which shares the state.
    if (request.IsDone()) break;
    co_await NextFrame();
  }
}

std::string ResourceIOTool::ReadStringByFile(const std::string& path) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::optional<std::string> text = Files::Read(path);
  if (!text) {
    Logger::Info("path dont exists ! : {}", path);
    return {};
  }
  // Skips three bytes when the mark is there; a text without it is returned whole from position 0.
  return text->substr(text->starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

bool ResourceIOTool::CreateFile(const std::string& path, std::string_view bytes) {
  return Guarded([&] { Files::Replace(path, bytes); }, "File Create Fail! \n");
}

void ResourceIOTool::DeleteFile(const std::string& path) {
  if (!std::filesystem::remove(path)) Logger::Info("File:[{}] dont exists", path);
}

}  // namespace mirvo

#include "engine/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/logger.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPermissions = 0666;  // Less the user's mask.
constexpr std::size_t kReadChunk = std::size_t{16} * 1024;

std::atomic<bool> flushToDisk{true};

std::mutex hookMutex;
std::shared_ptr<const Files::WriteHook> writeHook;
std::shared_ptr<const Files::ReadHook> readHook;
std::shared_ptr<const Files::SyncHook> syncHook;

/// A hook as it is set now. It runs outside the lock, so that it may itself read and write.
template <class Hook>
std::shared_ptr<const Hook> Current(const std::shared_ptr<const Hook>& hook) {
  const std::lock_guard lock(hookMutex);
  return hook;
}

template <class Hook>
void Set(std::shared_ptr<const Hook>& kept, Hook hook) {
  auto made = hook ? std::make_shared<const Hook>(std::move(hook)) : nullptr;
  const std::lock_guard lock(hookMutex);
  kept = std::move(made);
}

/// Whether a change may go ahead.
bool MayChange(const std::string& path) {
  const auto hook = Current(writeHook);
  return !hook || (*hook)(path);
}

/// An open file. The streams of the standard library can neither flush to disk nor say why they failed.
class OpenFile {
 public:
  OpenFile(std::string path, int flags)
      : path_(std::move(path)), descriptor_(open(path_.c_str(), flags | O_CLOEXEC, kPermissions)) {
    Check(descriptor_, "open");
  }
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::string ReadAll() const {
    std::string contents;
    std::array<char, kReadChunk> chunk{};
    while (const std::size_t count = Check(TEMP_FAILURE_RETRY(read(descriptor_, chunk.data(), chunk.size())), "read")) {
      contents.append(chunk.data(), count);
    }
    return contents;
  }

  void Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      bytes.remove_prefix(Check(TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size())), "write"));
    }
  }

  void Flush() const { Check(fdatasync(descriptor_), "write"); }
  /// For a folder: the names in it, as renames and removals left them.
  void FlushNames() const { Check(fsync(descriptor_), "sync"); }
  /// Some file systems report a full disk only here.
  void Close() { Check(close(std::exchange(descriptor_, -1)), "write"); }

 private:
  std::size_t Check(ssize_t result, std::string_view verb) const {
    if (result >= 0) return static_cast<std::size_t>(result);
    const int reason = errno;
    throw std::system_error(reason, std::generic_category(), fmt::format("Can't {} {}", verb, path_));
  }

  std::string path_;
  int descriptor_;
};

/// Until the folder is synced, a power cut may undo the renames and removals in it, each by itself and in any order.
void SyncFolder(const fs::path& folder) {
  if (!flushToDisk) return;
  const std::string path = folder.empty() ? std::string(".") : folder.string();
  if (const auto hook = Current(syncHook)) (*hook)(path);
  OpenFile(path, O_RDONLY | O_DIRECTORY).FlushNames();
}

/// The same once a change has been made in the folder: its failure can't take the change back, and the caller must not
/// hear of a change that stands as of one that failed, so it is only logged.
void SyncChangedFolder(const fs::path& folder) {
  try {
    SyncFolder(folder);
  } catch (const std::system_error& error) {
    Logger::Warn("A change in {} may not outlive a power cut: {}", folder.string(), error.what());
  }
}

/// Each new folder's name is in the folder around it, which is synced too.
void MakeFolder(const fs::path& folder) {
  if (folder.empty() || fs::is_directory(folder)) return;
  MakeFolder(folder.parent_path());
  if (fs::create_directory(folder)) SyncFolder(folder.parent_path());
}

void MakeFolderOf(const fs::path& file) { MakeFolder(file.parent_path()); }

/// The name of the temporary file that the writer of `path` on this thread uses.
std::string TemporaryOf(const std::string& path) { return fmt::format("{}.{}.tmp", path, gettid()); }

/// The name of the file whose temporary this is, or nothing when `name` is not one.
std::optional<std::string_view> TemporaryFor(std::string_view name) {
  constexpr std::string_view kEnd = ".tmp";
  if (!name.ends_with(kEnd)) return std::nullopt;
  name.remove_suffix(kEnd.size());
  const std::size_t dot = name.rfind('.');
  const std::string_view thread = name.substr(dot == std::string_view::npos ? 0 : dot + 1);
  if (dot == std::string_view::npos || dot == 0 || thread.empty() ||
      !std::ranges::all_of(thread, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return name.substr(0, dot);
}

}  // namespace

std::optional<std::string> Files::Read(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  if (const auto hook = Current(readHook)) (*hook)(path);
  return OpenFile(path, O_RDONLY).ReadAll();
}

void Files::Replace(const std::string& path, std::string_view contents) {
  if (!MayChange(path)) return;
  MakeFolderOf(path);
  // Named after the thread, so that two writers never share one.
  const std::string temporary = TemporaryOf(path);
  try {
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    file.Write(contents);
    // The contents must reach the disk before the new name does.
    if (flushToDisk) file.Flush();
    file.Close();
    fs::rename(temporary, path);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  // Without this a power cut may bring back the file of a few seconds ago, and undo what was saved after it.
  SyncChangedFolder(fs::path(path).parent_path());
}

void Files::AppendLine(const std::string& path, std::string_view line, std::size_t maxBytes) {
  if (!MayChange(path)) return;
  MakeFolderOf(path);
  const std::string text = std::string(line.substr(0, maxBytes - 1)) + '\n';
  if (fs::exists(path) && fs::file_size(path) + text.size() > maxBytes) fs::rename(path, path + ".old");
  OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
  file.Write(text);
  file.Close();
}

void Files::Remove(const std::string& path) {
  if (MayChange(path) && fs::remove(path)) SyncChangedFolder(fs::path(path).parent_path());
}

void Files::RemoveTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& isOurs) {
  if (!fs::is_directory(folder)) return;
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::optional<std::string_view> of = TemporaryFor(name);
    if (of && isOurs(*of) && entry.is_regular_file()) left.push_back(entry.path().string());
  }
  for (const std::string& path : left) Remove(path);
}

void Files::SetFlushing(bool flushing) { flushToDisk = flushing; }

void Files::SetWriteHook(WriteHook hook) { Set(writeHook, std::move(hook)); }
void Files::SetReadHook(ReadHook hook) { Set(readHook, std::move(hook)); }
void Files::SetSyncHook(SyncHook hook) { Set(syncHook, std::move(hook)); }

}  // namespace mirvo

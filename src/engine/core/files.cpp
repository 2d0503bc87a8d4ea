#include "engine/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace mirvo {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPermissions = 0666;  // Less the user's mask.
constexpr std::size_t kReadChunk = std::size_t{16} * 1024;

std::atomic<bool> flushToDisk{true};

std::mutex hookMutex;
std::shared_ptr<const Files::WriteHook> writeHook;
std::shared_ptr<const Files::ReadHook> readHook;

/// A hook as it is set now. It runs outside the lock, so that it may itself read and write.
template <class Hook>
std::shared_ptr<const Hook> Current(const std::shared_ptr<const Hook>& hook) {
  const std::lock_guard lock(hookMutex);
  return hook;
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

void MakeFolderOf(const fs::path& file) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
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
  const std::string temporary = fmt::format("{}.{}.tmp", path, gettid());
  try {
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    file.Write(contents);
    // The contents must reach the disk before the new name does. The folder is not flushed: that would double the wait,
    // and without it a power cut only brings back the file of a few seconds ago.
    if (flushToDisk) file.Flush();
    file.Close();
    fs::rename(temporary, path);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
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
  if (MayChange(path)) fs::remove(path);
}

void Files::SetFlushing(bool flushing) { flushToDisk = flushing; }

void Files::SetWriteHook(WriteHook hook) {
  auto kept = hook ? std::make_shared<const WriteHook>(std::move(hook)) : nullptr;
  const std::lock_guard lock(hookMutex);
  writeHook = std::move(kept);
}

void Files::SetReadHook(ReadHook hook) {
  auto kept = hook ? std::make_shared<const ReadHook>(std::move(hook)) : nullptr;
  const std::lock_guard lock(hookMutex);
  readHook = std::move(kept);
}

}  // namespace mirvo

// Whole files on disk, for the player's data and the logs. Any thread may call these. Each throws `std::system_error`,
// with the path and the reason, when it fails, and the writers make the folders they need.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

class Files {
 public:
  /// Nothing when there is no such file. One that is there but can't be read throws, so that it is not taken for a
  /// fresh start and overwritten.
  static std::optional<std::string> Read(const std::string& path);

  /// Whatever happens meanwhile, be it a crash, a power cut or a full disk, the file holds either its old contents or
  /// the new ones, and once this returns the new ones are on the disk, after every change made before it in the same
  /// folder (a disk that fails to sync the folder then is only logged, since the change stands). This waits for the
  /// disk twice, which can take milliseconds: don't do it in every frame.
  static void Replace(const std::string& path, std::string_view contents);

  /// Adds a line, without waiting for the disk. A file that would outgrow `maxBytes` first becomes `path` + ".old",
  /// and a line that is too long by itself is cut.
  static void AppendLine(const std::string& path, std::string_view line, std::size_t maxBytes);

  /// Nothing when there is no such file. Once this returns, the removal is on the disk, after every change made before
  /// it in the same folder.
  static void Remove(const std::string& path);

  /// Removes what writes that a crash or a power cut stopped left in `folder`: the temporary files of `Replace` for
  /// those files whose names `isOurs` accepts, and nothing else. Only while no other thread replaces a file there,
  /// since a temporary that is being written looks the same.
  static void RemoveTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& isOurs);

  /// Switched off, `Replace` and `Remove` no longer wait for the disk and are safe against all but a power cut. For
  /// tools and tests; it holds for the whole process.
  static void SetFlushing(bool flushing);

  /// Asked before each change that these functions make, with its path, on the thread that makes it. It may throw, as
  /// a full or read-only disk would, or answer false to drop the change unseen, as for a game that has been killed
  /// and whose disk no longer changes. For tests; empty, every change goes ahead.
  using WriteHook = std::function<bool(const std::string& path)>;
  static void SetWriteHook(WriteHook hook);

  /// Asked before `Read` reads a file that is there, with its path, on the thread that reads it. It may throw, as a
  /// disk that fails to read the file would. For tests; empty, every read goes ahead.
  using ReadHook = std::function<void(const std::string& path)>;
  static void SetReadHook(ReadHook hook);

  /// Asked before a folder's changes are made to reach the disk, with its path, on the thread that syncs it. It may
  /// throw, as a disk that fails to would. For tests of what reaches the disk in which order; empty, every sync goes
  /// ahead. Nothing is synced while flushing is off.
  using SyncHook = std::function<void(const std::string& folder)>;
  static void SetSyncHook(SyncHook hook);
};

}  // namespace mirvo

/*
 * Finds and reads packaged files below the device's resource folders. Single lookups try the
 * folders in order and stop at the first hit, so an earlier folder overrides a later one, while
 * `List` merges them all. A path that fails `StaysInside` is treated like a missing file.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

constexpr std::array kTextExtensions{".csv", ".json", ".txt", ".xml"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Paths are put together from saved and downloaded names, which must not reach the rest of the disk.
bool StaysInside(std::string_view path) {
  // Joining an absolute path to a folder would drop the folder, and a NUL would end the name early
  // in a system call. Only a whole part ".." is refused: "a/../b" fails, "a..b" passes.
  return !path.starts_with('/') && path.find('\0') == std::string_view::npos &&
         std::ranges::count(Split(path, '/'), "..") == 0;
}

std::optional<fs::path> Locate(const std::string& folder, std::string_view file) {
  if (!StaysInside(file)) return std::nullopt;
  std::error_code ignored;
  fs::path path = fs::path(folder) / file;
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  if (!fs::is_regular_file(path, ignored)) return std::nullopt;
  return path;
}

std::optional<std::string> ReadFrom(const std::string& folder, std::string_view file) {
  const std::optional<fs::path> path = Locate(folder, file);
  return path ? Files::Read(*path) : std::nullopt;
}

const std::vector<std::string>& Folders() { return Application::ThisDevice().resourceFolders; }

}  // namespace

std::optional<std::string> Resources::ReadText(std::string_view path) {
  for (const std::string& folder : Folders()) {
    // Extensions are tried within one folder before the next folder, so an .xml in the first beats
    // a .csv in the second.
    for (const char* extension : kTextExtensions) {
      std::optional<std::string> text = ReadFrom(folder, std::string(path) + extension);
      if (!text) continue;
      if (text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
      return text;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(std::string_view file) {
  for (const std::string& folder : Folders()) {
    if (std::optional<std::string> bytes = ReadFrom(folder, file)) return bytes;
  }
  return std::nullopt;
}

bool Resources::HasFile(std::string_view file) {
  return std::ranges::any_of(Folders(), [file](const std::string& folder) { return Locate(folder, file).has_value(); });
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  if (!StaysInside(folder)) return {};
  // The set sorts the paths and drops repeats when several folders hold the same resource.
  std::set<std::string> paths;
  for (const std::string& root : Folders()) {
    std::error_code missing;
    // Given an error code, the iterator of a missing folder equals the end, and the loop is
    // skipped.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(root) / folder, missing)) {
      // Relative to the root rather than to `folder`, so that the result can go straight back into
      // `ReadText`.
      const std::string file = entry.path().lexically_relative(root).generic_string();
      if (entry.is_regular_file() && file.ends_with(extension)) {
        paths.insert(file.substr(0, file.size() - extension.size()));
      }
    }
  }
  return {paths.begin(), paths.end()};
}

}  // namespace mirvo

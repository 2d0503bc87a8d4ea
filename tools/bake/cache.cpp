#include "bake/cache.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace mirvo::bake {
namespace {

/// Raise it when the same sources should bake to something else than before.
constexpr std::uint64_t kBakerVersion = 1;

/// Marks our files, so that pruning is harmless in a folder that holds others too.
constexpr std::string_view kPrefix = "baked-";

}  // namespace

std::string KeyOf(std::string_view recipe) {
  // FNV-1a.
  std::uint64_t hash = 0xcbf29ce484222325 + kBakerVersion;
  for (const unsigned char byte : recipe) hash = (hash ^ byte) * 0x100000001b3;
  return fmt::format("{:016x}", hash);
}

fs::path Cache::UsualFolder(const fs::path& fallback) {
  constexpr std::pair<const char*, const char*> kChoices[] = {
      {"MIRVO_BAKE_CACHE", ""}, {"XDG_CACHE_HOME", "mirvo-bake"}, {"HOME", ".cache/mirvo-bake"}};
  for (const auto& [variable, below] : kChoices) {
    const char* const base = std::getenv(variable);
    if (!base || !*base) continue;
    fs::path folder = fs::path(base) / below;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (access(folder.c_str(), W_OK) == 0) return folder;
  }
  return fallback;
}

Cache::Cache(const fs::path& folder) : folder_(fs::absolute(folder)) { fs::create_directories(folder_); }

fs::path Cache::Get(const std::string& name, const std::function<void(const fs::path&)>& make) const {
  fs::path file = folder_ / (std::string(kPrefix) + name);
  std::error_code missing;
  fs::last_write_time(file, fs::file_time_type::clock::now(), missing);
  if (missing) {
    const ScratchFolder scratch(folder_);
    make(scratch / name);
    fs::rename(scratch / name, file);
  }
  return file;
}

void Cache::Prune(std::uintmax_t bytes) const {
  // Another build may be pruning too, so any file may be gone at any moment.
  std::error_code gone;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (entry.path().filename().string().starts_with(kPrefix)) files.emplace_back(entry.last_write_time(gone), entry);
  }
  std::ranges::sort(files, std::greater{});
  std::uintmax_t total = 0;
  for (const auto& [lastUse, file] : files) {
    const std::uintmax_t size = fs::file_size(file, gone);
    if (!gone && (total += size) > bytes) fs::remove(file, gone);
  }
}

}  // namespace mirvo::bake

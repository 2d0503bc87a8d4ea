#include "framework/records/record_manager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "framework/records/record_table.h"
#include "framework/ui/game_top_tip.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

struct CachedTable {
  RecordTable cells;
  /// The file is damaged and there is no copy of it yet, so it must not be replaced.
  bool fileNeedsKeeping = false;
};

struct Records {
  StringMap<CachedTable> s_RecordCache;
  /// Calls of `Atomically` under way, and the tables that they have changed in the cache alone.
  int transactionDepth = 0;
  std::vector<std::string> changedTables;
  /// Whether a journal left by a cut-off transaction has been looked for since the cache was last emptied.
  bool journalChecked = false;
};

std::string Folder() {
  return fmt::format("{}/{}", Application::ThisDevice().dataFolder, RecordManager::c_directoryName);
}

/// What a transaction is about to write, whole tables at a time, so that a start after a crash can finish the job.
std::string JournalPath() { return fmt::format("{}/transaction.journal", Folder()); }

/// Makes a save; when the disk refuses it, the player hears why, and the error goes on.
template <class F>
void Saving(F&& save) {
  try {
    std::forward<F>(save)();
  } catch (const std::system_error& error) {
    const int reason = error.code().value();
    if (reason == ENOSPC || reason == EDQUOT || reason == EFBIG) {
      GameTopTip::Show(RecordManager::kDeviceFull);
    } else if (reason == EROFS || reason == EACCES || reason == EPERM) {
      GameTopTip::Show(RecordManager::kFolderLocked);
    } else {
      GameTopTip::Show(RecordManager::kNotSaved);
    }
    throw;
  }
}

/// Gives a damaged file a second name, which still holds its bytes once the first has been replaced. A link needs
/// neither room on the disk nor the right to read the file.
std::string KeepAside(const std::string& path) {
  for (int number = 1;; ++number) {
    std::string kept = fmt::format("{}.damaged-{}", path, number);
    if (fs::exists(kept)) {
      if (fs::equivalent(path, kept)) return kept;
      continue;
    }
    std::error_code noLink;
    fs::create_hard_link(path, kept, noLink);
    if (noLink) fs::rename(path, kept);
    return kept;
  }
}

CachedTable Load(const std::string& path) {
  CachedTable table;
  std::vector<std::string> faults;
  try {
    table.cells = RecordTable::Parse(Files::Read(path).value_or(""), faults);
  } catch (const std::system_error& error) {
    faults.emplace_back(error.what());
  }
  if (faults.empty()) return table;

  try {
    Logger::Error("The record file {} is damaged ({}). It is kept as {}", path, Join(faults, "; "), KeepAside(path));
  } catch (const std::system_error& error) {
    Logger::Error("The record file {} is damaged ({}) and can't be kept: {}", path, Join(faults, "; "), error.what());
    table.fileNeedsKeeping = true;
  }
  return table;
}

/// Finishes the writes of a transaction that was cut off after its journal reached the disk.
void ReplayJournal() {
  const std::string path = JournalPath();
  const std::optional<std::string> journal = Files::Read(path);
  if (!journal) return;
  const nlohmann::json tables = nlohmann::json::parse(*journal, nullptr, /*allow_exceptions=*/false);
  if (tables.is_object()) {
    for (const auto& [name, contents] : tables.items()) {
      if (contents.is_string()) Files::Replace(RecordManager::GetPath(name), contents.get<std::string>());
    }
  } else {
    Logger::Error("The record journal {} is damaged, and is dropped", path);
  }
  Files::Remove(path);
}

CachedTable& GetTable(std::string_view name) {
  auto& records = PerRun<Records>();
  if (!records.journalChecked) {
    ReplayJournal();
    records.journalChecked = true;
  }
  auto& cache = records.s_RecordCache;
  const auto found = cache.find(name);
  return found != cache.end() ? found->second : cache.emplace(name, Load(RecordManager::GetPath(name))).first->second;
}

/// After a failure the table leaves the cache, so that the next read sees the file as it still is.
void Write(std::string_view name, CachedTable& table) {
  const std::string path = RecordManager::GetPath(name);
  try {
    Saving([&] {
      if (table.fileNeedsKeeping) KeepAside(path);
      table.fileNeedsKeeping = false;
      Files::Replace(path, table.cells.Serialize());
    });
  } catch (const std::system_error&) {
    PerRun<Records>().s_RecordCache.erase(std::string(name));
    throw;
  }
}

template <class T>
T Read(std::string_view table, std::string_view key, T defaultValue, T (*parse)(std::string_view)) {
  const SingleField* cell = GetTable(table).cells.Find(key);
  if (!cell) return defaultValue;
  try {
    return parse(cell->m_content);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(fmt::format("The record {}/{}: {}", table, key, error.what()));
  }
}

/// Inside a transaction a change waits in the cache for the commit.
void Changed(std::string_view name, CachedTable& table) {
  auto& records = PerRun<Records>();
  if (records.transactionDepth == 0) return Write(name, table);
  if (std::ranges::find(records.changedTables, name) == records.changedTables.end()) {
    records.changedTables.emplace_back(name);
  }
}

/// The journal first, then each table; a crash after the journal leaves the rest to the next start.
void Commit(const std::vector<std::string>& tables) {
  auto& cache = PerRun<Records>().s_RecordCache;
  if (tables.size() > 1) {
    nlohmann::json journal = nlohmann::json::object();
    for (const std::string& name : tables) journal[name] = cache.find(name)->second.cells.Serialize();
    Saving([&] { Files::Replace(JournalPath(), journal.dump()); });
  }
  for (const std::string& name : tables) Write(name, cache.find(name)->second);
  if (tables.size() > 1) Files::Remove(JournalPath());
}

}  // namespace

std::string RecordManager::GetPath(std::string_view table) {
  return fmt::format("{}/{}.{}", Folder(), table, c_expandName);
}

void RecordManager::Atomically(const std::function<void()>& writes) {
  auto& records = PerRun<Records>();
  if (records.transactionDepth > 0) return writes();

  ++records.transactionDepth;
  std::vector<std::string> changed;
  try {
    writes();
    --records.transactionDepth;
    changed = std::exchange(records.changedTables, {});
    Commit(changed);
  } catch (...) {
    records.transactionDepth = 0;
    if (changed.empty()) changed = std::exchange(records.changedTables, {});
    // The cache may hold what never reached the disk: read again what is there, after whatever the journal says.
    for (const std::string& name : changed) records.s_RecordCache.erase(name);
    records.journalChecked = false;
    throw;
  }
}

void RecordManager::SaveRecord(std::string_view table, std::string_view key, const SingleField& value) {
  CachedTable& cached = GetTable(table);
  const SingleField* stored = cached.cells.Find(key);
  if (stored && *stored == value) return;
  cached.cells.Set(key, value);
  Changed(table, cached);
}

bool RecordManager::GetBoolRecord(std::string_view table, std::string_view key, bool defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Bool);
}

int RecordManager::GetIntRecord(std::string_view table, std::string_view key, int defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Int);
}

std::int64_t RecordManager::GetLongRecord(std::string_view table, std::string_view key, std::int64_t defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Long);
}

float RecordManager::GetFloatRecord(std::string_view table, std::string_view key, float defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Float);
}

std::string RecordManager::GetStringRecord(std::string_view table, std::string_view key,
                                           std::string_view defaultValue) {
  const SingleField* cell = GetTable(table).cells.Find(key);
  return cell ? cell->m_content : std::string(defaultValue);
}

Vec2 RecordManager::GetVector2Record(std::string_view table, std::string_view key, Vec2 defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Vector2);
}

Vec3 RecordManager::GetVector3Record(std::string_view table, std::string_view key, Vec3 defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Vector3);
}

Color RecordManager::GetColorRecord(std::string_view table, std::string_view key, Color defaultValue) {
  return Read(table, key, defaultValue, ParseTool::String2Color);
}

void RecordManager::CleanRecord(std::string_view table) {
  CachedTable& cached = GetTable(table);
  cached.cells = {};
  Changed(table, cached);
}

void RecordManager::CleanAllRecord() {
  CleanCache();
  if (!fs::exists(Folder())) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
}

void RecordManager::CleanCache() {
  PerRun<Records>().s_RecordCache.clear();
  PerRun<Records>().journalChecked = false;
}

bool FirstTime(std::string_view key) {
  constexpr std::string_view kTable = "UserData";
  if (!RecordManager::GetBoolRecord(kTable, key, true)) return false;
  RecordManager::SaveRecord(kTable, key, false);
  return true;
}

}  // namespace mirvo

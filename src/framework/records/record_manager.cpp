#include "framework/records/record_manager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "framework/records/record_table.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/not_saved_window.h"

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
  /// What waits for them to be kept.
  std::vector<std::function<void()>> whenKept;
  /// Whether the temporary files that writes cut short left behind have been removed this run.
  bool leftoversRemoved = false;
  /// Whether the journal has been read since the cache was last emptied.
  bool journalChecked = false;
  /// What the journal on disk holds, table by table: the newest contents of each, which its own file may still lack.
  std::map<std::string, std::string, std::less<>> journaled;
  /// The journal is there but can't be read. What it holds may be newer than the tables' files, and the start that
  /// reads it again puts it back over them, so nothing is written: neither a journal nor a table's file. Saves stay in
  /// the cache, for this run alone.
  bool journalUnreadable = false;
  /// The journal is damaged and there is no copy of it yet. A new one would take its place, so none is written.
  bool journalNeedsKeeping = false;
  /// The player has heard that some of the progress waits in the journal, and the log has named these tables' files.
  bool toldWaiting = false;
  /// The player has heard that nothing is saved while the journal can't be read.
  bool toldUnreadable = false;
  std::set<std::string, std::less<>> refusedFiles;
};

std::string Folder() {
  return fmt::format("{}/{}", Application::ThisDevice().dataFolder, RecordManager::c_directoryName);
}

/// What transactions have made, whole tables at a time, until each table's own file holds it too: a start after a
/// crash or a refused write finishes the job from here.
constexpr std::string_view kJournalName = "transaction.journal";
std::string JournalPath() { return fmt::format("{}/{}", Folder(), kJournalName); }

/// Makes a save; when the disk refuses it, the player hears why, and it goes on as `SaveRefused`. The action that made
/// it tells the player in a window that can try it again; the toast is for a save that no action made.
template <class F>
void Saving(F&& save) {
  try {
    std::forward<F>(save)();
  } catch (const SaveRefused&) {
    throw;
  } catch (const std::system_error& error) {
    // A window that says why is open already, and a toast over it would only repeat it.
    if (!NotSavedWindow::IsShown()) GameTopTip::Show(GameText(RecordManager::RefusalOf(error)));
    throw SaveRefused(error);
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
    const std::optional<std::string> text = Files::Read(path);
    // The game never writes an empty file: a power cut left it before its contents reached the disk.
    if (text && text->empty()) faults.emplace_back("the file is empty");
    table.cells = RecordTable::Parse(text.value_or(""), faults);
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

/// Once a run: the player hears that the disk refuses part of what is kept.
void TellWaiting() {
  if (!std::exchange(PerRun<Records>().toldWaiting, true)) GameTopTip::Show(GameText(RecordManager::kProgressWaits));
}

/// Once a run: the player hears that nothing is saved until a start that can read the journal.
void TellUnreadable() {
  if (!std::exchange(PerRun<Records>().toldUnreadable, true)) GameTopTip::Show(GameText(RecordManager::kUnreadable));
}

/// Writes the journal to hold `tables`, or removes it when they are none.
void WriteJournal(const std::map<std::string, std::string, std::less<>>& tables) {
  if (tables.empty()) return Files::Remove(JournalPath());
  nlohmann::json journal = nlohmann::json::object();
  for (const auto& [name, contents] : tables) journal[name] = contents;
  Files::Replace(JournalPath(), journal.dump());
}

/// Brings the files of these journaled tables up to the journal, which then lets go of those that agree. What the disk
/// still refuses stays in the journal, for the next save of that table or the next start to try again.
void FileJournaled(const std::vector<std::string>& names) {
  auto& records = PerRun<Records>();
  std::map<std::string, std::string, std::less<>> waiting = records.journaled;
  for (const std::string& name : names) {
    const std::string path = RecordManager::GetPath(name);
    try {
      const auto cached = records.s_RecordCache.find(name);
      if (cached != records.s_RecordCache.end() && cached->second.fileNeedsKeeping) {
        KeepAside(path);
        cached->second.fileNeedsKeeping = false;
      }
      Files::Replace(path, waiting.at(name));
      waiting.erase(name);
    } catch (const std::system_error& error) {
      if (records.refusedFiles.insert(name).second) {
        Logger::Error("The record file {} can't be written, and its contents wait in the journal: {}", path,
                      error.what());
      }
    }
  }
  const bool refused = std::ranges::any_of(names, [&](const std::string& name) { return waiting.contains(name); });
  if (waiting.empty() || waiting.size() < records.journaled.size()) {
    try {
      WriteJournal(waiting);
      records.journaled = std::move(waiting);
    } catch (const std::system_error& error) {
      // The journal still holds what the files now hold too, which is no harm.
      Logger::Warn("The record journal can't let go of what is written: {}", error.what());
    }
  }
  if (refused) TellWaiting();
}

/// A table name from the journal names a file of the record folder, and nothing outside it.
bool IsTableName(std::string_view name) {
  constexpr std::string_view kSeparators("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == std::string_view::npos;
}

/// Takes up what the journal on disk holds, and finishes writing it where the disk lets. The journal is written
/// whole or not at all, so one that can't be read as the game wrote it was damaged from outside: it is kept aside,
/// and none of it is applied, since a part of a transaction would be worse than none.
void ReadJournal() {
  auto& records = PerRun<Records>();
  records.journaled.clear();
  records.journalUnreadable = false;
  records.journalNeedsKeeping = false;
  const std::string path = JournalPath();
  std::optional<std::string> text;
  try {
    text = Files::Read(path);
  } catch (const std::system_error& error) {
    Logger::Error("The record journal {} can't be read, and is kept for a later start; until then nothing is saved: {}",
                  path, error.what());
    records.journalUnreadable = true;
    return TellUnreadable();
  }
  if (!text) return;

  const nlohmann::json tables = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const bool whole = tables.is_object() && std::ranges::all_of(tables.items(), [](const auto& member) {
                       return IsTableName(member.key()) && member.value().is_string();
                     });
  if (!whole) {
    try {
      const std::string kept = KeepAside(path);
      Files::Remove(path);
      Logger::Error("The record journal {} is damaged, and none of it is applied. It is kept as {}", path, kept);
    } catch (const std::system_error& error) {
      Logger::Error("The record journal {} is damaged, and none of it is applied: {}", path, error.what());
      records.journalNeedsKeeping = true;
    }
    return;
  }

  std::vector<std::string> names;
  for (const auto& [name, contents] : tables.items()) {
    records.journaled.emplace(name, contents.get<std::string>());
    names.push_back(name);
  }
  FileJournaled(names);
}

/// Whether `name` is that of a file that the record store writes.
bool IsRecordFile(std::string_view name) {
  const std::string extension = fmt::format(".{}", RecordManager::c_expandName);
  return name == kJournalName ||
         (name.ends_with(extension) && IsTableName(name.substr(0, name.size() - extension.size())));
}

/// A write that a crash cut short leaves its temporary file, and each run would add one more. At the start of a run
/// no save is under way, so none of them is still being written.
void RemoveLeftovers() {
  try {
    Files::RemoveTemporaries(Folder(), IsRecordFile);
  } catch (const std::system_error& error) {
    Logger::Warn("What writes cut short left in the record folder can't be removed: {}", error.what());
  }
}

/// Reads the journal once after the cache was emptied, before any table.
void CheckJournal() {
  auto& records = PerRun<Records>();
  if (!std::exchange(records.leftoversRemoved, true)) RemoveLeftovers();
  if (!std::exchange(records.journalChecked, true)) ReadJournal();
}

CachedTable& GetTable(std::string_view name) {
  auto& records = PerRun<Records>();
  CheckJournal();
  auto& cache = records.s_RecordCache;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;

  // A table that the journal names is as the journal has it.
  const auto journaled = records.journaled.find(name);
  if (journaled == records.journaled.end())
    return cache.emplace(name, Load(RecordManager::GetPath(name))).first->second;
  std::vector<std::string> faults;
  CachedTable table{.cells = RecordTable::Parse(journaled->second, faults)};
  if (!faults.empty()) Logger::Error("The record journal's {} is damaged ({})", name, Join(faults, "; "));
  return cache.emplace(name, std::move(table)).first->second;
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

/// The journal first, whenever a change touches several tables or one that waits in the journal, and then each
/// table's own file. The change is made once the journal is on the disk, and a start after a crash finishes it. Every
/// save of a table comes here, so that none is written while the journal can't be read: the change then stays in the
/// cache, for this run alone.
void Commit(const std::vector<std::string>& tables) {
  auto& records = PerRun<Records>();
  auto& cache = records.s_RecordCache;
  if (tables.empty()) return;
  if (records.journalUnreadable) return TellUnreadable();
  if (tables.size() == 1 && !records.journaled.contains(tables.front())) {
    return Write(tables.front(), cache.find(tables.front())->second);
  }

  try {
    Saving([&] {
      if (records.journalNeedsKeeping) {
        throw std::system_error(EIO, std::generic_category(),
                                "The damaged record journal can't be kept, so none is written");
      }
      std::map<std::string, std::string, std::less<>> journal = records.journaled;
      for (const std::string& name : tables) journal[name] = cache.find(name)->second.cells.Serialize();
      WriteJournal(journal);
      records.journaled = std::move(journal);
    });
  } catch (const std::system_error&) {
    for (const std::string& name : tables) cache.erase(name);
    throw;
  }
  FileJournaled(tables);
}

/// Inside a transaction a change waits in the cache for the commit.
void Changed(std::string_view name) {
  auto& records = PerRun<Records>();
  if (records.transactionDepth == 0) return Commit({std::string(name)});
  if (std::ranges::find(records.changedTables, name) == records.changedTables.end()) {
    records.changedTables.emplace_back(name);
  }
}

}  // namespace

bool RecordManager::IsSavingHeld() {
  CheckJournal();
  return PerRun<Records>().journalUnreadable;
}

void RecordManager::RequireSaving() {
  if (IsSavingHeld()) {
    throw SaveRefused(EIO, std::generic_category(), "The record journal can't be read, so nothing is saved");
  }
}

GameTextKey RecordManager::RefusalOf(const std::system_error& refusal) {
  if (PerRun<Records>().journalUnreadable) return kUnreadable;
  const int reason = refusal.code().value();
  if (reason == ENOSPC || reason == EDQUOT || reason == EFBIG) return kDeviceFull;
  if (reason == EROFS || reason == EACCES || reason == EPERM) return kFolderLocked;
  return kNotSaved;
}

GameTextKey RecordManager::RemedyFor(GameTextKey reason) {
  if (reason == kDeviceFull) return kFreeSomeSpace;
  if (reason == kFolderLocked) return kCheckTheDevice;
  if (reason == kUnreadable) return kRestart;
  return kWaitAMoment;
}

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
    records.whenKept.clear();
    if (changed.empty()) changed = std::exchange(records.changedTables, {});
    // The cache may hold what never reached the disk: read again what is there, or what the journal says.
    for (const std::string& name : changed) records.s_RecordCache.erase(name);
    throw;
  }
  for (const std::function<void()>& then : std::exchange(records.whenKept, {})) Guarded(then);
}

void RecordManager::WhenKept(std::function<void()> then) {
  auto& records = PerRun<Records>();
  if (records.transactionDepth > 0) return records.whenKept.push_back(std::move(then));
  then();
}

void RecordManager::SaveRecord(std::string_view table, std::string_view key, const SingleField& value) {
  CachedTable& cached = GetTable(table);
  const SingleField* stored = cached.cells.Find(key);
  if (stored && *stored == value) return;
  cached.cells.Set(key, value);
  Changed(table);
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
  Changed(table);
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

bool FirstTimeToReport(std::string_view key) {
  try {
    return FirstTime(key);
  } catch (const SaveRefused& refusal) {
    Logger::Warn("The report {} may be made again: {}", key, refusal.what());
    return true;
  }
}

}  // namespace mirvo

// The game's only persistent store: typed values under a table and a key, one file a table. A save reaches the disk
// before it returns, or throws `SaveRefused` and changes nothing. A damaged file is kept beside the others under
// another name, and the game goes on with what could be read of it.
//
// A change of several tables at once is made when its journal, which holds them all, reaches the disk; then each
// table's own file follows. Where the disk refuses a file after that, the change still stands: the journal keeps that
// table, the game reads it from there, and each later save of it and each start try its file again. A journal that is
// there but can't be read may hold what the files lack, and the start that reads it again applies it whole: until then
// nothing is written, and saves are kept for the run alone, which every scene says, so that none is undone without a
// word.
#pragma once

#include <functional>
#include <system_error>

#include "framework/language/game_text.h"
#include "framework/records/single_field.h"

namespace mirvo {

/// A save that the disk refused, or that can't be made while saving is held. Nothing of it was kept, and the action
/// that made it is offered again (`GuardedAction`).
class SaveRefused : public std::system_error {
 public:
  using std::system_error::system_error;
  /// The disk's own error, as it says it.
  explicit SaveRefused(const std::system_error& cause) : std::system_error(cause) {}
};

class RecordManager {
 public:
  static constexpr std::string_view c_directoryName = "Record";
  static constexpr std::string_view c_expandName = "json";
  /// What the player is told when a save fails, by its reason; the game goes on with what the disk still holds.
  static constexpr GameTextKey kDeviceFull = GameTextKey::Records_deviceFull;
  static constexpr GameTextKey kFolderLocked = GameTextKey::Records_folderLocked;
  static constexpr GameTextKey kNotSaved = GameTextKey::Records_notSaved;
  /// What the player can do about each, before tapping Try Again.
  static constexpr GameTextKey kFreeSomeSpace = GameTextKey::Records_tryAgain;
  static constexpr GameTextKey kCheckTheDevice = GameTextKey::Records_checkDevice;
  static constexpr GameTextKey kWaitAMoment = GameTextKey::Records_waitAMoment;
  static constexpr GameTextKey kRestart = GameTextKey::Records_restart;
  /// What the player is told, once a run, when what is kept can't all go to its files yet.
  static constexpr GameTextKey kProgressWaits = GameTextKey::Records_progressWaits;
  /// What the player is told, once a run, when part of what is kept can't be read back, so that nothing is saved
  /// until a start that can read it.
  static constexpr GameTextKey kUnreadable = GameTextKey::Records_unreadable;
  /// What every screen says meanwhile, and what the player can do.
  static constexpr GameTextKey kNotKept = GameTextKey::Records_notKept;
  static constexpr GameTextKey kPlayOn = GameTextKey::Records_playOn;

  /// Whether nothing reaches the disk in this run, because the journal is there but can't be read: saves are kept in
  /// memory for the run alone, until a start that can read the journal puts it back. The game plays on meanwhile, and
  /// every scene says that nothing is kept.
  static bool IsSavingHeld();
  /// Throws `SaveRefused` while saving is held: for what must not be kept for the run alone, such as a grant
  /// that the store lets go of once the game has it.
  static void RequireSaving();
  /// What the player is told of a save that threw `refusal`, by its reason.
  static GameTextKey RefusalOf(const std::system_error& refusal);
  /// What the player can do about a save refused for that reason, and then try again.
  static GameTextKey RemedyFor(GameTextKey reason);

  /// Takes a flag, a text, a number, a vector or a colour.
  static void SaveRecord(std::string_view table, std::string_view key, const SingleField& value);

  // The default stands in for a key that is absent. A content that does not parse throws.
  static bool GetBoolRecord(std::string_view table, std::string_view key, bool defaultValue);
  static int GetIntRecord(std::string_view table, std::string_view key, int defaultValue);
  static std::int64_t GetLongRecord(std::string_view table, std::string_view key, std::int64_t defaultValue);
  static float GetFloatRecord(std::string_view table, std::string_view key, float defaultValue);
  static std::string GetStringRecord(std::string_view table, std::string_view key, std::string_view defaultValue);
  static Vec2 GetVector2Record(std::string_view table, std::string_view key, Vec2 defaultValue);
  static Vec3 GetVector3Record(std::string_view table, std::string_view key, Vec3 defaultValue);
  static Color GetColorRecord(std::string_view table, std::string_view key, Color defaultValue);

  /// Empties one table.
  static void CleanRecord(std::string_view table);
  /// Deletes everything in the folder.
  static void CleanAllRecord();
  /// The next read of each table parses its file again.
  static void CleanCache();

  static std::string GetPath(std::string_view table);

  /// Makes the saves that `writes` makes one: whether the game is killed or the disk fails on the way, either all of
  /// them are kept or none is, in every table they touch. Reads inside see the new values. When `writes` or the save
  /// throws, none is kept and the error goes on. A call inside another joins the outer one.
  static void Atomically(const std::function<void()>& writes);
  /// Runs `then` once what is being saved is kept: at once outside `Atomically`, and inside after the outermost call
  /// has reached the disk; never when it is refused. For what shows or sends a saved value, such as the purse hearing
  /// that the gold changed, so that a refused save shows and sends nothing.
  static void WhenKept(std::function<void()> then);
};

/// True once an install: takes the flag of that name in the table "UserData", which is set until it is first taken.
bool FirstTime(std::string_view key);
/// The same for a report, such as an analytics event: a flag that the disk refuses is let go, so that the report is at
/// worst made again, and what the player does never stops for it.
bool FirstTimeToReport(std::string_view key);

}  // namespace mirvo

// The script's words for the player's stored records, and for a disk that refuses them.
#include <cerrno>
#include <system_error>

#include "driver/script.h"
#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"

namespace mirvo {
namespace {

SingleField CellOf(std::string_view text) {
  if (const std::optional<int> number = ParseNumber<int>(text)) return *number;
  if (text == "True" || text == "False") return text == "True";
  return text;
}

void Set(Call& call) {
  const std::string_view table = call.arguments.Word();
  const std::string_view key = call.arguments.Word();
  RecordManager::SaveRecord(table, key, CellOf(call.arguments.Rest()));
  // A countdown that has been read would not notice.
  CountDownTimerManager::Instance->ClearAllCountDown();
}

bool HasRecord(const Driver&, Arguments& arguments) {
  const std::string_view table = arguments.Word();
  const std::string_view key = arguments.Word();
  const std::string value(arguments.Rest());
  return RecordManager::GetStringRecord(table, key, "not " + value) == value;
}

/// `full` and `read-only` refuse each change to the game's records as such a disk would, and `ok` lets them through.
/// The stand-in services' files stay writable, as they stand for other applications', such as the store's.
void Disk(Call& call) {
  const std::string_view state = call.arguments.Word();
  if (state == "ok") return Files::SetWriteHook({});
  int reason = 0;
  if (state == "full") reason = ENOSPC;
  if (state == "read-only") reason = EROFS;
  if (reason == 0) throw std::invalid_argument(fmt::format("\"{}\" is none of full, read-only, ok", state));
  Files::SetWriteHook([reason, records = Application::ThisDevice().dataFolder + "/Record/"](const std::string& path) {
    if (path.starts_with(records)) throw std::system_error(reason, std::generic_category(), "Can't write " + path);
    return true;
  });
}

const bool kCommandsAdded = AddCommands({{"set", "TABLE KEY [VALUE...]", Set}, {"disk", "full|read-only|ok", Disk}});
const bool kConditionsAdded = AddConditions({{"record", HasRecord}});

}  // namespace
}  // namespace mirvo

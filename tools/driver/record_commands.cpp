// The script's words for the player's stored records.
#include "driver/script.h"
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

const bool kCommandsAdded = AddCommands({{"set", "TABLE KEY [VALUE...]", Set}});
const bool kConditionsAdded = AddConditions({{"record", HasRecord}});

}  // namespace
}  // namespace mirvo

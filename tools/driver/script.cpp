#include "driver/script.h"

#include <istream>
#include <map>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

template <class Entry>
std::map<std::string_view, Entry>& Table() {
  static std::map<std::string_view, Entry> table;
  return table;
}

template <class Entry>
bool Add(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) {
    if (!Table<Entry>().emplace(entry.name, entry).second) {
      throw std::logic_error(fmt::format("The driver has \"{}\" twice", entry.name));
    }
  }
  return true;
}

template <class Entry>
const Entry& Find(std::string_view name, std::string_view kind) {
  if (const auto found = Table<Entry>().find(name); found != Table<Entry>().end()) return found->second;
  std::vector<std::string> names;
  for (const auto& [known, entry] : Table<Entry>()) names.emplace_back(known);
  throw std::runtime_error(fmt::format("Unknown {} \"{}\"; there are: {}", kind, name, Join(names, ", ")));
}

/// The game's texts and errors may hold any bytes.
std::string ToLine(const Answer& answer) { return answer.dump(-1, ' ', false, Answer::error_handler_t::replace); }

void RunCommand(const Command& command, Call& call) {
  try {
    const std::size_t given = Words(Arguments(call.arguments).Rest()).size();
    if (given > Words(command.usage).size() && command.usage.find("...") == std::string_view::npos) {
      throw std::invalid_argument("Too many arguments");
    }
    command.run(call);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(fmt::format("{} (usage: {} {})", error.what(), command.name, command.usage));
  }
}

/// Fails unless the condition in the call's arguments holds within that time.
void Require(Call& call, double seconds) {
  constexpr std::string_view kNegation = "no-";
  const std::string_view phrase = Arguments(call.arguments).Rest();
  const std::string_view name = call.arguments.Word();
  const bool negated = name.starts_with(kNegation);
  const Condition& condition = Find<Condition>(name.substr(negated ? kNegation.size() : 0), "condition");
  const auto holds = [&] {
    Arguments arguments = call.arguments;
    const bool result = condition.holds(call.driver, arguments);
    if (!arguments.AtEnd()) throw std::invalid_argument("Too many arguments");
    return result != negated;
  };
  if (call.driver.RunUntil(holds, seconds)) return;

  std::string message = fmt::format("Expected {}", phrase);
  if (seconds > 0) message += fmt::format(" within {} s", seconds);
  if (!condition.evidence.empty()) {
    const StateMember& member = Find<StateMember>(condition.evidence, "member of the state");
    message += fmt::format("; {}: {}", member.name, ToLine(member.read(call.driver)));
  }
  throw std::runtime_error(message);
}

void AnswerState(Call& call) {
  for (const auto& [name, member] : Table<StateMember>()) {
    if (Answer value = member.read(call.driver); !value.is_null()) call.answer[std::string(name)] = std::move(value);
  }
  call.driver.ClearErrors();
}

const bool kCommandsAdded = AddCommands({
    {"expect", "CONDITION...", [](Call& call) { Require(call, 0); }},
    {"until", "CONDITION...", [](Call& call) { Require(call, Driver::kUntilSeconds); }},
    {"state", "", AnswerState},
});

}  // namespace

bool AddCommands(std::initializer_list<Command> commands) { return Add(commands); }
bool AddConditions(std::initializer_list<Condition> conditions) { return Add(conditions); }
bool AddStateMembers(std::initializer_list<StateMember> members) { return Add(members); }

Answer Execute(Driver& driver, std::string_view line) {
  try {
    Call call{driver, Arguments(line), {{"ok", true}}};
    RunCommand(Find<Command>(call.arguments.Word(), "command"), call);
    return std::move(call.answer);
  } catch (const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

bool RunScript(Driver& driver, std::istream& script, OnFailure onFailure,
               const std::function<void(const std::string&)>& print) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    if (Trim(line).empty() || Trim(line).starts_with('#')) continue;
    Answer answer = Execute(driver, line);
    const bool stops = onFailure == OnFailure::Stop && answer["ok"] == false;
    if (stops) answer["line"] = number;
    print(ToLine(answer));
    if (stops) return false;
  }
  return true;
}

}  // namespace mirvo

/*
 * Runs a script line by line and turns each command into one JSON answer. Execute takes the first
 * word of a line, looks the command up in a table and runs it on the words that remain. Commands,
 * conditions and state members each have a table, filled through the Add functions by constants at
 * namespace scope. Failures travel as exceptions: RunCommand adds the usage to those about
 * arguments, and Execute turns whatever derives from std::exception into an answer with "ok"
 * false.
 */
#include "driver/script.h"

#include <algorithm>
#include <istream>
#include <map>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

template <class Entry>
std::map<std::string_view, Entry>& Table() {
  // Built on the first call, so a constant in any source file may add entries during start-up,
  // whichever file is initialised first. The keys are views that don't own their text: names must
  // outlive the table, as literals do.
  static std::map<std::string_view, Entry> table;
  return table;
}

// Returns true only to give a constant at namespace scope something to hold. A throw during that
// initialisation can't be caught and ends the program, so a doubled name shows at the first start.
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
    // Counted on a copy, so that the command still finds its arguments unread. With the usage "ROW
    // [SHOPTYPE]" three words are refused; too few are not noticed here.
    const std::size_t given = Words(Arguments(call.arguments).Rest()).size();
    if (given > Words(command.usage).size() && command.usage.find("...") == std::string_view::npos) {
      throw std::invalid_argument("Too many arguments");
    }
    command.run(call);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(fmt::format("{} (usage: {} {})", error.what(), command.name, command.usage));
  }
}

// Holds strips this from every phrase that starts with it, so a condition's own name can't begin
// this way.
constexpr std::string_view kNegation = "no-";

/// Whether the condition that `phrase` names, with its arguments, holds now; "no-" in front of its name negates it.
bool Holds(const Driver& driver, std::string_view phrase) {
  Arguments arguments(phrase);
  const std::string_view name = arguments.Word();
  const bool negated = name.starts_with(kNegation);
  const auto& condition = Find<Condition>(name.substr(negated ? kNegation.size() : 0), "condition");
  const bool result = condition.holds(driver, arguments);
  // Only the condition knows how many words it takes, so leftovers show after it has run.
  if (!arguments.AtEnd()) throw std::invalid_argument("Too many arguments");
  return result != negated;
}

/// Fails unless the condition in the call's arguments holds within that time.
void Require(Call& call, double seconds) {
  const std::string_view phrase = Arguments(call.arguments).Rest();
  std::string_view name = Arguments(phrase).Word();
  if (name.starts_with(kNegation)) name.remove_prefix(kNegation.size());
  // Looked up before the wait, so an unknown name fails at once; the entry also tells which state
  // member to quote.
  const auto& condition = Find<Condition>(name, "condition");
  if (call.driver.RunUntil([&] { return Holds(call.driver, phrase); }, seconds)) return;

  std::string message = fmt::format("Expected {}", phrase);
  if (seconds > 0) message += fmt::format(" within {} s", seconds);
  if (!condition.evidence.empty()) {
    const auto& member = Find<StateMember>(condition.evidence, "member of the state");
    message += fmt::format("; {}: {}", member.name, ToLine(member.read(call.driver)));
  }
  throw std::runtime_error(message);
}

/// `alike C1 | C2 ...`: the conditions all hold or none does, as when a player's gold, counts and the stored help
/// must all show the same outcome of a race whose winner is not known beforehand.
bool AllAlike(const Driver& driver, Arguments& arguments) {
  const std::vector<std::string_view> phrases = Split(arguments.Text(), '|');
  if (phrases.size() < 2) throw std::invalid_argument("alike compares two conditions or more, split by |");
  const bool first = Holds(driver, Trim(phrases.front()));
  return std::ranges::all_of(phrases, [&](std::string_view phrase) { return Holds(driver, Trim(phrase)) == first; });
}

void AnswerState(Call& call) {
  for (const auto& [name, member] : Table<StateMember>()) {
    if (Answer value = member.read(call.driver); !value.is_null()) call.answer[std::string(name)] = std::move(value);
  }
  // After the reads, so that a member which reports the driver's errors still finds them.
  call.driver.ClearErrors();
}

const bool kCommandsAdded = AddCommands({
    {"expect", "CONDITION...", [](Call& call) { Require(call, 0); }},
    {"until", "CONDITION...", [](Call& call) { Require(call, Driver::kUntilSeconds); }},
    {"state", "", AnswerState},
});
const bool kConditionsAdded = AddConditions({{"alike", AllAlike}});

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
    // The count includes blank lines and comments, so it is the line's place in the script. It has
    // to be set before printing to be part of the printed answer.
    if (stops) answer["line"] = number;
    print(ToLine(answer));
    if (stops) return false;
  }
  return true;
}

}  // namespace mirvo

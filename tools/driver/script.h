// The driver's script language: a line in, a line of JSON out. Its vocabulary is three tables, which any source file in
// this folder may add to at namespace scope:
//
//   const bool kCommandsAdded = AddCommands({
//       {"cell", "R C", [](Call& call) { ... call.driver.TapAt(point); }},
//   });
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

#include "driver/arguments.h"
#include "driver/driver.h"

namespace mirvo {

using Answer = nlohmann::ordered_json;

struct Call {
  Driver& driver;
  Arguments arguments;
  /// Holds "ok"; a command may add members.
  Answer answer;
};

/// A command fails by throwing.
struct Command {
  std::string_view name;
  /// A word for each argument, in brackets if it is optional. "..." ends one that may be several words.
  std::string_view usage;
  void (*run)(Call& call);
};

/// Serves `expect NAME`, `until NAME`, and the same with `no-NAME`.
struct Condition {
  std::string_view name;
  bool (*holds)(const Driver& driver, Arguments& arguments);
  /// The member of `state` that a failure quotes, if any.
  std::string_view evidence = {};
};

struct StateMember {
  std::string_view name;
  /// A null is left out of the answer.
  Answer (*read)(const Driver& driver);
};

bool AddCommands(std::initializer_list<Command> commands);
bool AddConditions(std::initializer_list<Condition> conditions);
bool AddStateMembers(std::initializer_list<StateMember> members);

/// Runs one command. Its failure is an answer too.
Answer Execute(Driver& driver, std::string_view line);

enum class OnFailure { Stop, GoOn };

/// Runs each line but for blank ones and comments, and gives `print` each answer as one line of valid UTF-8. Answers
/// whether it came to the end.
bool RunScript(Driver& driver, std::istream& script, OnFailure onFailure,
               const std::function<void(const std::string&)>& print);

}  // namespace mirvo

// The script's words for the cloud database that the game shares with other players, so that a journey of several
// games sees what another one wrote, and may write as the operators do:
//
//   until cloud Team/t1/userNum 2
//   until cloud-has Messages/t1 u2
//   cloud-set TeamState false
//
// A path may name one of this game's stored records in braces, as the player's id that the game made, or with "@" the
// text at another path of the database, as the id of the player's team:
//
//   expect cloud UserHelpCount/2024_03/{Team/UserID} 1
//   cloud-set TeamUsers/{@Users/{Team/UserID}/teamID}/rosa {"uid":"rosa","name":"Rosa"}
#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>

#include "driver/script.h"
#include "driver/slow_cloud.h"
#include "framework/records/record_manager.h"
#include "services/cloud_database.h"
#include "services/service.h"

namespace mirvo {
namespace {

using nlohmann::json;

/// Real seconds that the driver waits for the database's answer.
constexpr int kAnswerSeconds = 5;

template <class Outcome>
Outcome Await(std::future<Outcome> answer) {
  if (answer.wait_for(std::chrono::seconds(kAnswerSeconds)) != std::future_status::ready) {
    throw std::runtime_error("The cloud database did not answer");
  }
  return answer.get();
}

/// The database itself, past a slow connection that the journey may have put in front of the game's.
CloudDatabase& Database() {
  auto& service = Service<CloudDatabase>();
  auto* slow = dynamic_cast<SlowCloud*>(&service);
  return slow ? slow->Inner() : service;
}

json ReadCloud(const std::string& path) {
  auto read = std::make_shared<std::promise<std::pair<CloudOutcome, CloudSnapshot>>>();
  Database().Get(path, [read](CloudOutcome outcome, CloudSnapshot snapshot) {
    read->set_value({outcome, std::move(snapshot)});
  });
  const auto [outcome, snapshot] = Await(read->get_future());
  if (outcome != CloudOutcome::Completed) throw std::runtime_error("The read faulted: " + path);
  return snapshot.value.value_or(nullptr);
}

std::string PathOf(std::string_view text);

/// What a pair of braces in a path stands for: "TABLE/KEY", a stored record, or "@PATH", the text at that path.
std::string InBraces(std::string_view inside) {
  if (inside.starts_with('@')) {
    const std::string path = PathOf(inside.substr(1));
    const json value = ReadCloud(path);
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    throw std::runtime_error("No text at " + path);
  }
  const std::size_t slash = inside.find('/');
  if (slash == std::string_view::npos) {
    throw std::invalid_argument("A record in a path is {TABLE/KEY}: {" + std::string(inside) + "}");
  }
  std::string value = RecordManager::GetStringRecord(inside.substr(0, slash), inside.substr(slash + 1), "");
  if (value.empty()) throw std::runtime_error("No record {" + std::string(inside) + "}");
  return value;
}

/// The path with each pair of braces in it replaced by what it stands for, the innermost first.
std::string PathOf(std::string_view text) {
  std::string path;
  while (!text.empty()) {
    const std::size_t open = text.find('{');
    path += text.substr(0, open);
    if (open == std::string_view::npos) break;
    std::size_t close = open;
    for (int depth = 0; close < text.size(); ++close) {
      if (text[close] == '{') ++depth;
      if (text[close] == '}' && --depth == 0) break;
    }
    if (close == text.size()) throw std::invalid_argument("A brace in a path is not closed: " + std::string(text));
    path += InBraces(text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
  return path;
}

json ValueOf(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error&) {
    throw std::invalid_argument("Not a JSON value: " + std::string(text));
  }
}

void SetCloud(Call& call) {
  const std::string path = PathOf(call.arguments.Word());
  const json value = ValueOf(call.arguments.Text());
  // Shared, since the answer may come after the driver stopped waiting.
  auto written = std::make_shared<std::promise<CloudOutcome>>();
  Database().Set(path, value, [written](CloudOutcome outcome) { written->set_value(outcome); });
  if (Await(written->get_future()) != CloudOutcome::Completed) throw std::runtime_error("The write faulted: " + path);
}

/// The node holds that value; `null` stands for a node that does not exist.
bool HoldsCloud(const Driver&, Arguments& arguments) {
  const std::string path = PathOf(arguments.Word());
  const json expected = ValueOf(arguments.Text());
  return ReadCloud(path) == expected;
}

/// The text holds the word between separators: anything but letters, digits, "-" and "_" (which ids hold).
bool HoldsWord(const std::string& text, std::string_view word) {
  const auto inWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end]))) return true;
  }
  return false;
}

bool HasWordBelow(const json& value, std::string_view word) {
  if (value.is_string()) return HoldsWord(value.get_ref<const std::string&>(), word);
  if (!value.is_structured()) return false;
  return std::ranges::any_of(value, [word](const json& child) { return HasWordBelow(child, word); });
}

/// A text in the node or below it has the word, as a player's id among the helpers of any request of a team.
bool HasCloudWord(const Driver&, Arguments& arguments) {
  const std::string path = PathOf(arguments.Word());
  const std::string_view word = arguments.Word();
  return HasWordBelow(ReadCloud(path), word);
}

/// The game's connection of this driver, made by the first command that asks for one. From the next start on the game
/// meets its database through it.
Connection& SlowConnection(Driver& driver) {
  static std::map<const Driver*, std::shared_ptr<Connection>> connections;
  std::shared_ptr<Connection>& connection = connections[&driver];
  // A driver that has no hooks is a new one, which may stand where an old one stood.
  if (!connection || !driver.onStart) {
    connection = std::make_shared<Connection>();
    driver.onStart = [shared = connection] { UseService<CloudDatabase>(std::make_unique<SlowCloud>(shared)); };
    driver.beforeFrame = [] {
      if (auto* slow = dynamic_cast<SlowCloud*>(PerRun<std::unique_ptr<CloudDatabase>>().get())) slow->Deliver();
    };
  }
  return *connection;
}

void LagCloud(Call& call) {
  const int frames = call.arguments.Int();
  if (frames < 0) throw std::invalid_argument("A lag is 0 frames or more");
  Connection& connection = SlowConnection(call.driver);
  const std::scoped_lock lock(connection.mutex);
  connection.lagFrames = frames;
}

void RefuseCloud(Call& call) {
  const std::string path = PathOf(call.arguments.Word());
  Connection& connection = SlowConnection(call.driver);
  const std::scoped_lock lock(connection.mutex);
  connection.refused.push_back(path);
}

/// Writes at or below the path get through again, and are answered again.
void AllowCloud(Call& call) {
  const std::string path = PathOf(call.arguments.Word());
  Connection& connection = SlowConnection(call.driver);
  const std::scoped_lock lock(connection.mutex);
  std::erase(connection.refused, path);
  std::erase(connection.answerLost, path);
}

/// Writes at or below the path reach the database, and the game hears of each as faulted.
void LoseCloudAnswers(Call& call) {
  const std::string path = PathOf(call.arguments.Word());
  Connection& connection = SlowConnection(call.driver);
  const std::scoped_lock lock(connection.mutex);
  connection.answerLost.push_back(path);
}

/// The game's database is lost to it, or there again.
void ReachCloud(Call& call, bool away) {
  Connection& connection = SlowConnection(call.driver);
  const std::scoped_lock lock(connection.mutex);
  connection.away = away;
}

const bool kCommandsAdded = AddCommands({{"cloud-set", "PATH JSON...", SetCloud},
                                         {"cloud-lag", "FRAMES", LagCloud},
                                         {"cloud-refuse", "PATH", RefuseCloud},
                                         {"cloud-allow", "PATH", AllowCloud},
                                         {"cloud-away", "", [](Call& call) { ReachCloud(call, /*away=*/true); }},
                                         {"cloud-back", "", [](Call& call) { ReachCloud(call, /*away=*/false); }},
                                         {"cloud-lose-answer", "PATH", LoseCloudAnswers}});
const bool kConditionsAdded = AddConditions({{"cloud", HoldsCloud}, {"cloud-has", HasCloudWord}});

}  // namespace
}  // namespace mirvo

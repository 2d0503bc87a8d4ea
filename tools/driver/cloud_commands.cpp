// The script's words for the cloud database that the game shares with other players, so that a journey of several
// games sees what another one wrote, and may write as the operators do:
//
//   until cloud Team/t1/userNum 2
//   cloud-set TeamState false
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include "driver/script.h"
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

json ValueOf(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error&) {
    throw std::invalid_argument("Not a JSON value: " + std::string(text));
  }
}

void SetCloud(Call& call) {
  const std::string path(call.arguments.Word());
  const json value = ValueOf(call.arguments.Text());
  // Shared, since the answer may come after the driver stopped waiting.
  auto written = std::make_shared<std::promise<CloudOutcome>>();
  Service<CloudDatabase>().Set(path, value, [written](CloudOutcome outcome) { written->set_value(outcome); });
  if (Await(written->get_future()) != CloudOutcome::Completed) throw std::runtime_error("The write faulted: " + path);
}

/// The node holds that value; `null` stands for a node that does not exist.
bool HoldsCloud(const Driver&, Arguments& arguments) {
  const std::string path(arguments.Word());
  const json expected = ValueOf(arguments.Text());
  auto read = std::make_shared<std::promise<std::pair<CloudOutcome, CloudSnapshot>>>();
  Service<CloudDatabase>().Get(path, [read](CloudOutcome outcome, CloudSnapshot snapshot) {
    read->set_value({outcome, std::move(snapshot)});
  });
  const auto [outcome, snapshot] = Await(read->get_future());
  if (outcome != CloudOutcome::Completed) throw std::runtime_error("The read faulted: " + path);
  return snapshot.value.value_or(nullptr) == expected;
}

const bool kCommandsAdded = AddCommands({{"cloud-set", "PATH JSON...", SetCloud}});
const bool kConditionsAdded = AddConditions({{"cloud", HoldsCloud}});

}  // namespace
}  // namespace mirvo

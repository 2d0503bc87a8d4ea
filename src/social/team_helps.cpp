#include "social/team_helps.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "framework/ui/game_top_tip.h"
#include "hub/level_scene_fx.h"
#include "profile/user_data.h"
#include "social/chat_view.h"
#include "social/db_manager.h"
#include "social/my_team_view.h"
#include "social/network_probe.h"
#include "social/team_manager.h"
#include "social/team_records.h"

namespace mirvo {
namespace {

using nlohmann::json;

/// The helps sent and not yet settled, as a JSON list of {"team", "message", "uid"}.
const Stored<std::string> kHelpsUnderWay{std::string(TeamManager::kTable), "HelpsUnderWay", ""};

struct HelpUnderWay {
  std::string team;
  std::string message;
  std::string uid;
};

std::vector<HelpUnderWay> HelpsUnderWay() {
  const json list = json::parse(kHelpsUnderWay.Get(), nullptr, false);
  std::vector<HelpUnderWay> helps;
  if (!list.is_array()) return helps;
  for (const json& entry : list) {
    if (!entry.is_object()) continue;
    HelpUnderWay help{entry.value("team", ""), entry.value("message", ""), entry.value("uid", "")};
    // The ids become paths: only keys that a path may hold.
    if (CloudDatabase::IsValidKey(help.team) && CloudDatabase::IsValidKey(help.message) &&
        CloudDatabase::IsValidKey(help.uid)) {
      helps.push_back(std::move(help));
    }
  }
  return helps;
}

void KeepHelpsUnderWay(const std::vector<HelpUnderWay>& helps) {
  json list = json::array();
  for (const HelpUnderWay& help : helps) {
    list.push_back({{"team", help.team}, {"message", help.message}, {"uid", help.uid}});
  }
  kHelpsUnderWay.Set(helps.empty() ? std::string() : list.dump());
}

/// What a help pays the helper.
constexpr int kHelpGold = 1;

/// The nodes that a help reads and writes, by their paths from the root.
struct HelpNodes {
  std::string message;
  std::string userCount;
  std::string teamCount;
  std::string given;
};

/// Where a help leaves a mark of it, in its own transaction: a node that only the helper writes, so that a request that
/// its author takes away later (by taking the fifth help, or by asking again) does not take away that the help stood.
std::string HelpGivenPath(const std::string& uid, const std::string& messageId) {
  return "UserHelpsGiven/" + uid + "/" + messageId;
}

/// Those of a help by `uid` on a request of the team `teamId`, counted in the month `month`.
HelpNodes HelpNodesOf(const std::string& teamId, const std::string& messageId, const std::string& uid,
                      const std::string& month) {
  return {.message = "Messages/" + teamId + "/" + messageId,
          .userCount = "UserHelpCount/" + month + "/" + uid,
          .teamCount = "TeamHelpCount/" + month + "/" + teamId,
          .given = HelpGivenPath(uid, messageId)};
}

/// What the help writes for the nodes as they stand: the player among the request's helpers, one more in each count,
/// and the help's mark. Nothing, which writes nothing, where `AddHelper` refuses the request.
std::optional<CloudWrites> HelpWrites(const HelpNodes& nodes, const CloudNodes& current, const std::string& uid) {
  const auto at = [&current](const std::string& path) {
    const auto found = current.find(path);
    return found == current.end() ? std::optional<json>() : found->second;
  };
  const std::optional<json> helped = AddHelper(at(nodes.message), uid);
  if (!helped) return std::nullopt;
  return CloudWrites{{nodes.message + "/helpUser", helped->at("helpUser")},
                     {nodes.userCount, *RaiseHelpCount(at(nodes.userCount))},
                     {nodes.teamCount, *RaiseHelpCount(at(nodes.teamCount))},
                     {nodes.given, true}};
}

CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef{}; }

/// The requests that a help of this run is on its way to, through its probe or awaiting the answer of its write.
struct HelpsAwaitingAnswer {
  std::set<std::string> messages;
};

std::set<std::string>& AwaitingAnswer() { return PerRun<HelpsAwaitingAnswer>().messages; }

/// How the gold of a help that stood reaches the purse: by a flight on the hub, or at once, for a help of an earlier
/// run.
enum class Landing { Flies, AtOnce };

/// Forgets the help under way on that request.
void Forget(const std::string& messageId) {
  std::vector<HelpUnderWay> left = HelpsUnderWay();
  std::erase_if(left, [&](const HelpUnderWay& each) { return each.message == messageId; });
  KeepHelpsUnderWay(left);
}

/// Ends the help on the device, once: where it stood, the gold is owed in the same save that forgets it, and then goes
/// to the purse; a refused one gives nothing. The answer comes once, so where the disk refuses the save, Try Again
/// settles it by what the answer said.
void Settle(const HelpUnderWay& help, bool stood, Landing landing) {
  GuardedAction([help, stood, landing] {
    // A help sent again may still stand: its own answer settles it.
    if (!IsHelpUnderWay(help.message) || (!stood && IsHelpAwaitingAnswer(help.message))) return;
    RecordManager::Atomically([&] {
      if (stood) UserData::Instance->OwePaidGold(kHelpGold);
      Forget(help.message);
    });
    if (stood && landing == Landing::Flies) LevelSceneFX::AddPaidGold(kHelpGold);
    if (stood && landing == Landing::AtOnce) UserData::Instance->PayPaidGold(kHelpGold);
    if (ChatView::Instance) ChatView::Instance->ShowAgain(help.message);
  });
}

/// Whether the player is told when the help turns out not to have stood.
enum class Telling { Quiet, WhenNotStood };

/// Where a read of the help's mark or of its request is lost: the help stays for the next start, or for the next tap on
/// its button, which sends it again.
void LeaveUnsettled(const HelpUnderWay& help, Telling telling) {
  if (ChatView::Instance) ChatView::Instance->ShowAgain(help.message);
  if (telling == Telling::WhenNotStood) GameTopTip::Show(GameText(GameTextKey::Team_helpFailed));
}

/// Looks whether the request lists the helper, and settles the help by that: for a help of an older game, which left
/// no mark.
void SettleByTheRequest(const HelpUnderWay& help, Landing landing, Telling telling) {
  const CloudRef root = Root();
  if (!root) return;
  root.Child("Messages")
      .Child(help.team)
      .Child(help.message)
      .Child("helpUser")
      .Get(DBManager::Instance->ActionQueueOf().HandOver(
          [help, landing, telling](CloudOutcome outcome, const CloudSnapshot& helpUser) {
            bool stood = false;
            if (outcome == CloudOutcome::Completed) {
              const std::optional<std::string> ids = ValueText(helpUser);
              const std::vector<std::string_view> helpers = ids ? Split(*ids, '#') : std::vector<std::string_view>();
              stood = std::ranges::find(helpers, help.uid) != helpers.end();
              Settle(help, stood, landing);
              if (!stood && telling == Telling::WhenNotStood) GameTopTip::Show(GameText(GameTextKey::Team_helpFailed));
            } else {
              LeaveUnsettled(help, telling);
            }
          }));
}

/// Settles the help by whether it stood: by the mark that its transaction leaves, which stays when the request has gone
/// since, or, where there is none, by the request, which lists the helper of a help that an older game sent.
void SettleByWhatStood(const HelpUnderWay& help, Landing landing, Telling telling = Telling::Quiet) {
  const CloudRef root = Root();
  if (!root) return;
  root.Child(HelpGivenPath(help.uid, help.message))
      .Get(DBManager::Instance->ActionQueueOf().HandOver(
          [help, landing, telling](CloudOutcome outcome, const CloudSnapshot& mark) {
            if (outcome != CloudOutcome::Completed) return LeaveUnsettled(help, telling);
            if (mark.Exists()) return Settle(help, /*stood=*/true, landing);
            SettleByTheRequest(help, landing, telling);
          }));
}

/// Sends the help kept on the device, which its answer settles. `again`: it was sent before, and its answer lost.
void Send(const HelpUnderWay& help, bool again) {
  const CloudRef root = Root();
  if (!root) return;
  const HelpNodes nodes = HelpNodesOf(help.team, help.message, help.uid, MonthKey());
  root.TransactionOver(
      {nodes.message, nodes.userCount, nodes.teamCount, nodes.given},
      [nodes, uid = help.uid](const CloudNodes& current) { return HelpWrites(nodes, current, uid); },
      DBManager::Instance->ActionQueueOf().HandOver([help, again](CloudOutcome outcome, bool committed) {
        AwaitingAnswer().erase(help.message);
        // Sent again, a help that the request refuses may be the first one, which stood: its mark says.
        if (outcome == CloudOutcome::Completed && (committed || !again)) {
          return Settle(help, committed, Landing::Flies);
        }
        if (outcome == CloudOutcome::Completed) return SettleByWhatStood(help, Landing::Flies);
        // All or nothing, but an answer lost with the connection may hide a commit: the mark says which.
        if (outcome == CloudOutcome::Cancelled) {
          Logger::Info("Data entry task canceled");
        } else {
          Logger::Info("Error writing Database : the help on {}", help.message);
        }
        SettleByWhatStood(help, Landing::Flies, Telling::WhenNotStood);
      }));
}

}  // namespace

bool IsHelpUnderWay(const std::string& messageId) {
  return std::ranges::any_of(HelpsUnderWay(), [&](const HelpUnderWay& help) { return help.message == messageId; });
}

bool IsHelpAwaitingAnswer(const std::string& messageId) { return AwaitingAnswer().contains(messageId); }

void GiveHelp(const std::string& teamId, const std::string& messageId, const std::string& uid) {
  const HelpUnderWay help{teamId, messageId, uid};
  if (!Root() || IsHelpAwaitingAnswer(messageId)) return;
  // A help whose answer was lost goes again as it is kept: the request then says whether either of them stood.
  const bool again = IsHelpUnderWay(messageId);
  if (!again) {
    // On the device before anything else, so that a game stopped before the answer still learns whether it stood, and
    // a disk that refuses it leaves the request as it was, to be tried again.
    std::vector<HelpUnderWay> underWay = HelpsUnderWay();
    underWay.push_back(help);
    KeepHelpsUnderWay(underWay);
  }
  AwaitingAnswer().insert(messageId);
  if (ChatView::Instance) ChatView::Instance->ShowAgain(messageId);

  StartOnHub(CheckNetworkThen(
      "team.help_probe_url", [help, again] { Send(help, again); }, /*closeAfter=*/0,
      [messageId, again] {
        AwaitingAnswer().erase(messageId);
        // Never sent: the button is there again. Where the disk refuses that, Try Again forgets it. One sent before
        // stays kept, since its first sending may have stood.
        if (again) {
          if (ChatView::Instance) ChatView::Instance->ShowAgain(messageId);
          return;
        }
        GuardedAction([messageId] {
          Forget(messageId);
          if (ChatView::Instance) ChatView::Instance->ShowAgain(messageId);
        });
      }));
}

void SettleHelpsLeftUnderWay() {
  // Paid as the purse is at a start, without a flight that the player did not ask for.
  for (const HelpUnderWay& help : HelpsUnderWay()) SettleByWhatStood(help, Landing::AtOnce);
}

}  // namespace mirvo

// The players and teams lists of the leaderboard page: each one read of the cloud database, highest first.
#include <cctype>

#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/records/record_manager.h"
#include "platform/aliyun_log.h"
#include "social/db_manager.h"
#include "social/leaderboard_manager.h"
#include "social/leaderboard_rows.h"
#include "social/network_probe.h"

namespace mirvo {
namespace {

/// How many of the highest a list shows.
constexpr int kBoardSize = 50;
/// Where a player without a country code is counted.
constexpr std::string_view kDefaultRegion = "hk";

/// The player's country code, as the store reported it. An empty one counts as none, so that the region's list is never
/// read from the world's path.
std::string City() {
  const std::string city = RecordManager::GetStringRecord("UserData", "city", kDefaultRegion);
  return city.empty() ? std::string(kDefaultRegion) : city;
}

std::string Upper(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return text;
}

/// Reads the highest `kBoardSize` records under `path` by `child`, and hands them to `end` on the main thread in the
/// database's order, lowest first. A read that did not complete hands none, and the pages say that there is no
/// connection rather than show a list without rows.
template <class Record>
void ReadBoard(const ActionQueue& queue, const std::string& path, const std::string& child,
               std::function<void(CloudOutcome, std::vector<Record>)> end) {
  const CloudRef root = DBManager::Instance ? DBManager::Instance->dbRef : CloudRef();
  if (!root) return;
  // Parsed where the answer comes, and only the list goes over.
  root.Child(path).Query({.orderByChild = child, .limitToLast = kBoardSize},
                         [handle = queue.GetHandle(), end = std::move(end)](CloudOutcome outcome, CloudSnapshot node) {
                           std::vector<Record> records;
                           if (outcome == CloudOutcome::Completed) records = ReadRecords<Record>(node);
                           handle.Post([end, outcome, records = std::move(records)]() mutable {
                             if (outcome != CloudOutcome::Completed) ShowNoConnection();
                             end(outcome, std::move(records));
                           });
                         });
}

/// Rebuilds a list from records in the database's order: the highest first, at place 0.
template <class Row, class Record>
void FillRows(const Ref<Object>& parent, const Template& item, const std::vector<Record>& records,
              void (Row::*init)(int, const Record&)) {
  LeaderboardManager::RemoveTransformObj(parent);
  int index = 0;
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    Row& row = *item.Instantiate(parent)->template Get<Row>();
    (row.*init)(index++, *record);
  }
  LeaderboardManager::Instance->ShowIfEmpty(parent, records.empty());
}

}  // namespace

MIRVO_COMPONENT(LeaderboardPlayers);
MIRVO_COMPONENT(LeaderboardTeams);

void LeaderboardPlayers::Describe(Schema& schema) {
  MIRVO_FIELDS(wordSelect, wordUnSelect, regionSelect, regionUnSelect, regionText, region2Text, playerInfoItem);
  MIRVO_HANDLERS(OnClickWordPlayers, OnClickRegionPlayers);
}

void LeaderboardPlayers::InitPlayers() {
  const std::string region = Upper(City());
  regionText->SetText(region);
  region2Text->SetText(region);
  OnClickWordPlayers();
}

void LeaderboardPlayers::OnClickWordPlayers() {
  isSelectWord = true;
  InitWordPlayers();
  LeaderboardManager::RemoveTransformObj(LeaderboardManager::Instance->playersParent);
  GetWordPlayers();
  AliyunLog::Instance->TeamRankLog(EMTeamRankType::Playersworld);
}

void LeaderboardPlayers::OnClickRegionPlayers() {
  isSelectWord = false;
  InitRegionPlayers();
  LeaderboardManager::RemoveTransformObj(LeaderboardManager::Instance->playersParent);
  GetRegionPlayers();
  AliyunLog::Instance->TeamRankLog(EMTeamRankType::PlayersLocal);
}

void LeaderboardPlayers::InitWordPlayers() {
  wordSelect->SetActive(true);
  wordUnSelect->SetActive(false);
  regionSelect->SetActive(false);
  regionUnSelect->SetActive(true);
}

void LeaderboardPlayers::InitRegionPlayers() {
  wordSelect->SetActive(false);
  wordUnSelect->SetActive(true);
  regionSelect->SetActive(true);
  regionUnSelect->SetActive(false);
}

void LeaderboardPlayers::GetWordPlayers() {
  ReadBoard<User>(_actionQueue, "Users", "level", [this](CloudOutcome outcome, const std::vector<User>& users) {
    // The region was chosen meanwhile: this answer is not for the list that shows.
    if (outcome == CloudOutcome::Completed && isSelectWord) GetPlayersEnd(users);
  });
}

void LeaderboardPlayers::GetRegionPlayers() {
  ReadBoard<User>(_actionQueue, RegionUsersPath(City()), "level",
                  [this](CloudOutcome outcome, const std::vector<User>& users) {
                    if (outcome != CloudOutcome::Completed)
                      return Logger::Info("The regional leaderboard could not be read");
                    GetPlayersEnd(users);
                  });
}

void LeaderboardPlayers::GetPlayersEnd(const std::vector<User>& searchUserList) {
  FillRows(LeaderboardManager::Instance->playersParent, playerInfoItem, searchUserList,
           &PlayerInfoItem::InitPlayerInfo);
}

void LeaderboardTeams::Describe(Schema& schema) { MIRVO_FIELDS(teamsInfoItem); }

void LeaderboardTeams::InitLeaderboardTeams() {
  LeaderboardManager::RemoveTransformObj(LeaderboardManager::Instance->teamsParent);
  GetWordTeams();
}

void LeaderboardTeams::GetWordTeams() {
  ReadBoard<Team>(_actionQueue, "Team", "score", [this](CloudOutcome outcome, const std::vector<Team>& teams) {
    if (outcome == CloudOutcome::Completed) GetTeamsEnd(teams);
  });
}

void LeaderboardTeams::GetTeamsEnd(const std::vector<Team>& searchTeamsList) {
  FillRows(LeaderboardManager::Instance->teamsParent, teamsInfoItem, searchTeamsList, &TeamsInfoItem::InitTeamsInfo);
}

}  // namespace mirvo

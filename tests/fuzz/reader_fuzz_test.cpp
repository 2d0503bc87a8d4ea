// Each reader of what comes from outside the program, fed damaged and hostile versions of the files and answers that
// it really gets. A reader may refuse an input in its own way; anything else that goes wrong is a fault.
#include <filesystem>
#include <future>

#include <nlohmann/json.hpp>

#include "board/data_manage.h"
#include "board/level_file.h"
#include "engine/core/files.h"
#include "framework/records/record_manager.h"
#include "framework/records/record_table.h"
#include "host/installation.h"
#include "level/guide_data.h"
#include "services/cloud_sqlite.h"
#include "social/team_records.h"
#include "support/engine_test.h"
#include "support/fuzzer.h"

namespace mirvo {
namespace {

using ::testing::IsEmpty;
using Json = nlohmann::json;

std::string Shipped(const std::string& folder) { return Installation::Path("resources/Data/" + folder); }

class ReaderFuzzTest : public EngineTest {
 public:
  ~ReaderFuzzTest() override {
    // The readers log what they refuse; that is their job here.
    TakeErrors();
  }
};

/// A record file as the game writes it, with a cell of each kind.
std::string RecordFileSeed() {
  RecordManager::SaveRecord("Seed", "flag", true);
  RecordManager::SaveRecord("Seed", "count", 42);
  RecordManager::SaveRecord("Seed", "long", std::int64_t{1} << 40);
  RecordManager::SaveRecord("Seed", "share", 0.25f);
  RecordManager::SaveRecord("Seed", "name", "Zoë \"7\"");
  RecordManager::SaveRecord("Seed", "spot", Vec2{1.5f, -2});
  RecordManager::SaveRecord("Seed", "tint", Color{1, 0.5f, 0, 1});
  RecordManager::SaveRecord("Seed", "words", std::vector<std::string>{"a", "b|c"});
  RecordManager::SaveRecord("Seed", "type", FieldType::Vector3);
  return Files::Read(RecordManager::GetPath("Seed")).value();
}

// What a table keeps of a damaged file it writes back whole and unchanged, and what the game reads of a cell it can
// read, it could have read from the file.
TEST_F(ReaderFuzzTest, RecordFiles) {
  const std::vector<std::string> faults = Fuzz("record", {RecordFileSeed(), "{}", ""}, [](const std::string& input) {
    std::vector<std::string> damage;
    const RecordTable table = RecordTable::Parse(input, damage);
    const std::string saved = table.Serialize();
    std::vector<std::string> again;
    const RecordTable reread = RecordTable::Parse(saved, again);
    if (!again.empty()) throw FuzzFault("what was kept does not read back: " + again.front());
    if (reread.Serialize() != saved) throw FuzzFault("what was kept changes when it is read back");
    return damage.empty();
  });
  EXPECT_THAT(faults, IsEmpty());
}

// The whole way a start takes: a damaged file is kept aside and the game goes on with what it could read.
TEST_F(ReaderFuzzTest, RecordFilesAtStart) {
  const std::string path = RecordManager::GetPath("UserData");
  const std::vector<std::string> faults =
      Fuzz("record-start", {RecordFileSeed()},
           [&](const std::string& input) {
             RecordManager::CleanAllRecord();
             Files::Replace(path, input);
             for (const char* key : {"flag", "count", "long", "share", "name", "spot", "tint", "words", "type"}) {
               try {
                 RecordManager::GetIntRecord("UserData", key, 0);
               } catch (const std::invalid_argument&) {
                 // A cell of another kind is refused.
               }
               RecordManager::GetStringRecord("UserData", key, "");
             }
             RecordManager::SaveRecord("UserData", "after", 1);
             RecordManager::CleanCache();
             if (RecordManager::GetIntRecord("UserData", "after", 0) != 1)
               throw FuzzFault("a save after the damage was lost");
             return false;
           },
           {.runs = 300});
  EXPECT_THAT(faults, IsEmpty());
}

/// The journal of a transaction over two tables, as a game killed before it wrote their files leaves it.
std::string JournalSeed(const std::string& journal) {
  // The game is killed once the journal is written: nothing after it reaches the disk.
  Files::SetWriteHook(
      [killed = std::make_shared<bool>(false)](const std::string&) { return !std::exchange(*killed, true); });
  RecordManager::Atomically([] {
    RecordManager::SaveRecord("UserData", "UserGold", 900);
    RecordManager::SaveRecord("UserData", "Name", "Zoë \"7\"");
    RecordManager::SaveRecord("Purchase", "Order", std::int64_t{1} << 40);
  });
  Files::SetWriteHook({});
  return Files::Read(journal).value();
}

// What a start makes of a journal: it is applied or kept aside, never left to be applied again over later saves, and
// it names no file outside the record folder.
TEST_F(ReaderFuzzTest, RecordJournalAtStart) {
  const std::string folder = device.dataFolder;
  const std::string journal = folder + "/Record/transaction.journal";
  const std::vector<std::string> faults = Fuzz("record-journal", {JournalSeed(journal), "{}"},
                                               [&](const std::string& input) {
                                                 RecordManager::CleanAllRecord();
                                                 RecordManager::SaveRecord("UserData", "UserGold", 5);
                                                 Files::Replace(journal, input);
                                                 RecordManager::CleanCache();
                                                 for (const char* table : {"UserData", "Purchase"}) {
                                                   for (const char* key : {"UserGold", "Name", "Order"}) {
                                                     try {
                                                       RecordManager::GetLongRecord(table, key, 0);
                                                     } catch (const std::invalid_argument&) {
                                                       // A cell of another kind is refused.
                                                     }
                                                   }
                                                 }
                                                 if (std::filesystem::exists(journal))
                                                   throw FuzzFault("the journal is left for a later start");
                                                 for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                                                   if (entry.path().filename() != "Record")
                                                     throw FuzzFault("a file outside the record folder was written");
                                                 }
                                                 RecordManager::SaveRecord("UserData", "after", 1);
                                                 RecordManager::CleanCache();
                                                 if (RecordManager::GetIntRecord("UserData", "after", 0) != 1)
                                                   throw FuzzFault("a save after the journal was lost");
                                                 return !std::filesystem::exists(journal + ".damaged-1");
                                               },
                                               {.runs = 600});
  EXPECT_THAT(faults, IsEmpty());
}

/// A reader that refuses its input with `LevelFileError` alone.
bool RefusesWithLevelFileError(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const LevelFileError&) {
    return false;
  }
}

TEST_F(ReaderFuzzTest, LevelFiles) {
  std::vector<std::string> seeds = SeedFiles(Shipped("Level"), ".json", 40);
  for (std::string& seed : SeedFiles(Shipped("DifficultLevel"), ".json", 4)) seeds.push_back(std::move(seed));
  const std::vector<std::string> faults = Fuzz("level", seeds,
                                               [](const std::string& input) {
                                                 return RefusesWithLevelFileError([&] {
                                                   const LevelData level = ParseLevelFile(input);
                                                   for (const Cell cell : level.chuansong.Cells())
                                                     LevelData::GetPortal(level.chuansong[cell]);
                                                 });
                                               },
                                               {.runs = 6000});
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(ReaderFuzzTest, PresetFiles) {
  const std::vector<std::string> faults =
      Fuzz("preset", SeedFiles(Shipped("CandyList"), ".json"),
           [](const std::string& input) { return RefusesWithLevelFileError([&] { ParsePresetFile(input, 9, 9); }); });
  EXPECT_THAT(faults, IsEmpty());
}

TEST_F(ReaderFuzzTest, TutorialFiles) {
  DataManage::SetSize(9, 9);
  const std::vector<std::string> faults =
      Fuzz("tutorial", SeedFiles(Shipped("Guide"), ".json"), [](const std::string& input) {
        return RefusesWithLevelFileError([&] {
          for (const GuideData& step : ParseGuideFile(input)) {
            step.MarkedCells();
            step.MovableCells();
            step.Booster();
          }
        });
      });
  EXPECT_THAT(faults, IsEmpty());
}

std::vector<std::string> DatabaseRecordSeeds() {
  Message message{.messageid = "-Nq1",
                  .messageType = kHelpRequest,
                  .text = "help",
                  .authorId = "u1",
                  .username = "Ann",
                  .helpUser = "u2#u3",
                  .receiveCount = 1,
                  .timestamp = "1709802000000"};
  const std::string records[] = {
      ToJson(User{.uid = "u1", .name = "Ann", .teamID = "-Nq_t", .teamName = "t", .level = 54, .helps = 2}),
      ToJson(Team{.teamId = "-Nq_t", .name = "t", .createUserID = "u1", .score = 300, .userNum = 3, .openLevel = 50}),
      ToJson(message), ToJson(UserOnline{.userId = "u1", .timestamp = "1709802000000"}),
      ToJson(FaceBookUser{.randomid = 7, .id = "f1", .name = "Ann", .level = 80, .gold = 900, .prop3 = 2})};
  std::vector<std::string> seeds(std::begin(records), std::end(records));
  seeds.push_back(fmt::format(R"({{"a":{},"b":{},"c":{{"n":3}},"d":"12","e":[1,"x"]}})", records[0], records[1]));
  return seeds;
}

/// Every kind of record read from the node and from its children, as the lists of teams, members and chat do.
void ReadAsEveryRecord(const CloudSnapshot& node) {
  ReadRecord<User>(node), ReadRecord<Team>(node), ReadRecord<Message>(node), ReadRecord<UserOnline>(node);
  ReadRecord<FaceBookUser>(node);
  ReadRecords<User>(node), ReadRecords<Team>(node), ReadRecords<Message>(node), ReadRecords<UserOnline>(node);
  ValueText(node), ValueCount(node);
  for (const CloudSnapshot& child : node.children) ValueText(child), ValueCount(child);
}

TEST_F(ReaderFuzzTest, DatabaseRecords) {
  const std::vector<std::string> faults = Fuzz("database-record", DatabaseRecordSeeds(), [](const std::string& input) {
    Json value = Json::parse(input, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return false;
    ReadAsEveryRecord(CloudDatabase::SnapshotOf("key", std::move(value)));
    return true;
  });
  EXPECT_THAT(faults, IsEmpty());
}

/// Waits for the answer of one request, which comes on the database's worker.
template <class... Values>
std::tuple<Values...> Await(const auto& request) {
  auto promise = std::make_shared<std::promise<std::tuple<Values...>>>();
  std::future<std::tuple<Values...>> answer = promise->get_future();
  request(std::function<void(Values...)>(
      [promise](Values... values) { promise->set_value(std::make_tuple(std::move(values)...)); }));
  if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready) throw FuzzFault("no answer came");
  return answer.get();
}

// Whatever another client writes, the file back end keeps it in a form that reads back, and writing back what was
// read changes nothing.
TEST_F(ReaderFuzzTest, CloudBackEndJson) {
  const std::unique_ptr<CloudDatabase> db = MakeSqlite(device.dataFolder + "/cloud.sqlite3");
  const auto read = [&] {
    auto [outcome, node] = Await<CloudOutcome, CloudSnapshot>([&](auto answer) { db->Get("Team/t1", answer); });
    if (outcome != CloudOutcome::Completed) throw FuzzFault(fmt::format("a read {}", EnumName(outcome)));
    return node;
  };
  const std::vector<std::string> faults =
      Fuzz("cloud-json", DatabaseRecordSeeds(),
           [&](const std::string& input) {
             const auto [written] = Await<CloudOutcome>([&](auto done) { db->SetJson("Team/t1", input, done); });
             if (written != CloudOutcome::Completed) return false;
             const CloudSnapshot first = read();
             ReadAsEveryRecord(first);
             const auto [again] =
                 Await<CloudOutcome>([&](auto done) { db->Set("Team/t1", first.value.value_or(nullptr), done); });
             if (again != CloudOutcome::Completed) throw FuzzFault("what was read can't be written");
             if (read().value != first.value) throw FuzzFault("writing back what was read changed it");
             return true;
           },
           {.runs = 500, .maxBytes = 4096});
  EXPECT_THAT(faults, IsEmpty());
}

}  // namespace
}  // namespace mirvo

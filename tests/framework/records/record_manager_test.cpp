#include "framework/records/record_manager.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/text/text.h"
#include "framework/records/count_down.h"
#include "support/game_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class RecordManagerTest : public EngineTest {
 public:
  ~RecordManagerTest() override {
    Files::SetWriteHook({});
    Files::SetReadHook({});
    Files::SetSyncHook({});
  }

 protected:
  static std::string Bytes(const std::string& suffix = "") {
    return Files::Read(RecordManager::GetPath("T") + suffix).value_or("no file");
  }

  std::string JournalPath() const { return device.dataFolder + "/Record/transaction.journal"; }
  /// The tables that the journal on disk names, or none when there is no journal.
  std::vector<std::string> Journaled() const {
    const nlohmann::json journal = nlohmann::json::parse(Files::Read(JournalPath()).value_or("{}"));
    std::vector<std::string> names;
    for (auto member = journal.begin(); member != journal.end(); ++member) names.push_back(member.key());
    return names;
  }

  /// Moves "A"'s count to "B" in one transaction.
  static void Move(int amount) {
    RecordManager::Atomically([amount] {
      RecordManager::SaveRecord("A", "Left", RecordManager::GetIntRecord("A", "Left", 10) - amount);
      RecordManager::SaveRecord("B", "Got", RecordManager::GetIntRecord("B", "Got", 0) + amount);
    });
  }
  static int Left() { return RecordManager::GetIntRecord("A", "Left", 10); }
  static int Got() { return RecordManager::GetIntRecord("B", "Got", 0); }

  /// Every file of the record folder with its bytes, read past a read hook.
  std::map<std::string, std::string> RecordFiles() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(device.dataFolder + "/Record")) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      files[entry.path().string()].assign(std::istreambuf_iterator<char>(file), {});
    }
    return files;
  }
};

TEST_F(RecordManagerTest, WritesExactBytesAndKeepsKeyOrder) {
  RecordManager::SaveRecord("T", "Volume", 0.5f);
  RecordManager::SaveRecord("T", "Name", "é\"\n");
  RecordManager::SaveRecord("T", "Volume", 1.0f);
  EXPECT_EQ(Bytes(), R"({"Volume":"{\"m_type\":3,\"m_content\":\"1\",\"m_enumType\":\"\"}",)"
                     R"("Name":"{\"m_type\":0,\"m_content\":\"\u00e9\\\"\\n\",\"m_enumType\":\"\"}"})");
  Restart();
  EXPECT_EQ(RecordManager::GetStringRecord("T", "Name", ""), "é\"\n");
  EXPECT_THROW(RecordManager::GetIntRecord("T", "Name", 0), std::invalid_argument);
  RecordManager::CleanRecord("T");
  EXPECT_EQ(Bytes(), "{}");
}

TEST_F(RecordManagerTest, KeepsADamagedFileAndGoesOnWithWhatItCanRead) {
  const std::string good = R"("Gold":"{\"m_type\":2,\"m_content\":\"7\"}")";
  const std::pair<std::string, int> cases[] = {
      {"{" + good + R"(,"Cut":"{\"m_ty)", 7},
      {R"({"Odd":{"Gold":1},)" + good + "}", 7},
      {R"({"Odd":"{\"m_type\":2,\"m_content\":\"x\"}",)" + good + "}", 7},
      {"[1]", -1},
      {std::string(9, '\0'), -1},
      {"", -1},
  };
  int number = 0;
  for (const auto& [text, gold] : cases) {
    SCOPED_TRACE(text);
    Files::Replace(RecordManager::GetPath("T"), text);
    for (int start = 0; start < 2; ++start) {
      Restart();
      EXPECT_EQ(RecordManager::GetIntRecord("T", "Gold", -1), gold);
      EXPECT_EQ(RecordManager::GetIntRecord("T", "Odd", -1), -1);
      EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("T.json is damaged")));
    }
    RecordManager::SaveRecord("T", "New", true);
    EXPECT_EQ(Bytes(".damaged-" + std::to_string(++number)), text);
  }
}

TEST_F(RecordManagerTest, AFailedWriteReachesTheCallerAndChangesNothing) {
  RecordManager::SaveRecord("T", "Gold", 1);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit full{10, usual.rlim_max};
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  const bool saved = Guarded([] { RecordManager::SaveRecord("T", "Gold", 2); });
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_FALSE(saved);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(RecordManager::GetIntRecord("T", "Gold", 0), 1);
}

// What shows or sends a saved value runs once it is kept: at once alone, after the whole of a transaction, and never
// for a save that the disk refused.
TEST_F(RecordManagerTest, WhatWaitsForASaveRunsOnceItIsKeptAndNeverForARefusedOne) {
  std::vector<int> seen;
  const auto see = [&seen] { seen.push_back(RecordManager::GetIntRecord("T", "Gold", 0)); };
  RecordManager::SaveRecord("T", "Gold", 1);
  RecordManager::WhenKept(see);
  RecordManager::Atomically([&] {
    RecordManager::SaveRecord("T", "Gold", 2);
    RecordManager::WhenKept(see);
    RecordManager::Atomically([&] {
      RecordManager::SaveRecord("T", "Gold", 3);
      RecordManager::WhenKept(see);
    });
    EXPECT_THAT(seen, ElementsAre(1)) << "Not while the transaction is under way";
  });
  EXPECT_THAT(seen, ElementsAre(1, 3, 3));

  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
  });
  EXPECT_THROW(RecordManager::Atomically([&] {
                 RecordManager::SaveRecord("T", "Gold", 4);
                 RecordManager::WhenKept(see);
               }),
               SaveRefused);
  Files::SetWriteHook({});
  RecordManager::Atomically([&] { RecordManager::WhenKept(see); });
  EXPECT_THAT(seen, ElementsAre(1, 3, 3, 3)) << "What the refused save left waiting is gone with it";
  TakeErrors();
}

TEST_F(RecordManagerTest, SurvivesBeingKilledWhileSaving) {
  RecordManager::SaveRecord("T", "Ballast", std::string(100'000, 'x'));
  int last = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // Saves until it is killed.
      for (int count = last + 1;; ++count) RecordManager::SaveRecord("T", "Count", count);
    }
    while (RecordManager::GetIntRecord("T", "Count", 0) == last) RecordManager::CleanCache();
    usleep(round * 97);
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    RecordManager::CleanCache();
    ASSERT_GT(RecordManager::GetIntRecord("T", "Count", 0), last);
    ASSERT_EQ(RecordManager::GetStringRecord("T", "Ballast", "").size(), 100'000u);
    last = RecordManager::GetIntRecord("T", "Count", 0);
  }
}

// Until its folder is synced, a power cut may undo a rename or a removal, each by itself. So a save is on the disk when
// it returns, and the changes of a transaction reach it in turn: the journal, the tables' files, the journal's removal.
TEST_F(RecordManagerTest, EachChangeOfASaveIsOnTheDiskBeforeTheNext) {
  RecordManager::SaveRecord("T", "Gold", 1);
  const std::string folder = device.dataFolder + "/Record";
  std::vector<std::string> seen;
  Files::SetWriteHook([&](const std::string& path) {
    seen.push_back(fs::path(path).filename());
    return true;
  });
  Files::SetSyncHook([&](const std::string& synced) { seen.push_back(synced == folder ? "synced" : synced); });
  Files::SetFlushing(true);
  RecordManager::SaveRecord("T", "Gold", 2);
  Move(1);
  Files::SetFlushing(false);
  EXPECT_THAT(seen, ElementsAre("T.json", "synced", "transaction.journal", "synced", "A.json", "synced", "B.json",
                                "synced", "transaction.journal", "synced"));
}

// A write that a crash cut short leaves its temporary file, and each run would add one. The next start removes those
// of the record files, and no other file.
TEST_F(RecordManagerTest, AStartRemovesWhatCutWritesLeftAndNothingElse) {
  RecordManager::SaveRecord("T", "Gold", 1);
  const std::string folder = device.dataFolder + "/Record/";
  for (const char* name : {"T.json.4242.tmp", "transaction.journal.17.tmp", "notes.txt.4242.tmp", "T.json.damaged-1",
                           "T.json.tmp", "T.json.x.tmp"}) {
    Files::Replace(folder + name, "x");
  }
  Restart();
  EXPECT_EQ(RecordManager::GetIntRecord("T", "Gold", 0), 1);
  std::set<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename());
  EXPECT_THAT(left, ElementsAre("T.json", "T.json.damaged-1", "T.json.tmp", "T.json.x.tmp", "notes.txt.4242.tmp"));
}

// Two tables that must always agree: whatever leaves "A" arrives in "B".
TEST_F(RecordManagerTest, AnAtomicChangeOfSeveralTablesIsKeptWholeOrNotAtAll) {
  const auto move = [](int amount) {
    RecordManager::Atomically([amount] {
      RecordManager::SaveRecord("A", "Left", RecordManager::GetIntRecord("A", "Left", 1'000'000) - amount);
      RecordManager::SaveRecord("A", "Ballast", std::string(50'000, 'a'));
      RecordManager::SaveRecord("B", "Got", RecordManager::GetIntRecord("B", "Got", 0) + amount);
      RecordManager::SaveRecord("B", "Ballast", std::string(50'000, 'b'));
    });
  };
  const auto sum = [] {
    RecordManager::CleanCache();
    return RecordManager::GetIntRecord("A", "Left", 1'000'000) + RecordManager::GetIntRecord("B", "Got", 0);
  };

  int last = 0;
  for (int round = 0; round < 30; ++round) {
    // Once the first move of this round is on the disk, the kill falls anywhere in a later one. The mover says so
    // through a pipe, since reading the folder meanwhile would race with it.
    int moved[2];
    ASSERT_EQ(pipe(moved), 0);
    const pid_t mover = fork();
    ASSERT_GE(mover, 0);
    if (mover == 0) {
      move(1);
      const char done = 1;
      (void)!write(moved[1], &done, 1);
      for (;;) move(1);
    }
    char done = 0;
    ASSERT_EQ(read(moved[0], &done, 1), 1);
    close(moved[0]);
    close(moved[1]);
    usleep(round * 131);
    kill(mover, SIGKILL);
    waitpid(mover, nullptr, 0);
    ASSERT_EQ(sum(), 1'000'000) << "round " << round;
    ASSERT_GT(RecordManager::GetIntRecord("B", "Got", 0), last);
    last = RecordManager::GetIntRecord("B", "Got", 0);
  }

  const int got = RecordManager::GetIntRecord("B", "Got", 0);
  EXPECT_THROW(RecordManager::Atomically([&] {
                 move(5);
                 throw std::runtime_error("cut short");
               }),
               std::runtime_error);
  EXPECT_EQ(RecordManager::GetIntRecord("B", "Got", 0), got);
  EXPECT_EQ(sum(), 1'000'000);
}

// The journal is where a transaction is made: once it is on the disk the change stands, whatever then becomes of the
// tables' own files, and a journal that can't reach the disk leaves nothing for a later start either.
TEST_F(RecordManagerTest, ATransactionStandsOnceItsJournalIsOnTheDiskAndNotBefore) {
  const auto refuse = [](std::string_view file) {
    Files::SetWriteHook([file](const std::string& path) -> bool {
      if (path.ends_with(file)) throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
      return true;
    });
  };

  refuse("/B.json");
  EXPECT_NO_THROW(Move(1));
  EXPECT_EQ(Left() + Got(), 10);
  EXPECT_EQ(Got(), 1);
  EXPECT_THAT(Journaled(), ElementsAre("B"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("B")));
  Restart();
  EXPECT_EQ(Got(), 1) << "Each start reads the tables as the journal has them";
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("B"))) << "and tries their files again";
  Files::SetWriteHook({});
  Restart();
  EXPECT_EQ(Got(), 1);
  EXPECT_EQ(Left(), 9);
  EXPECT_THAT(Journaled(), IsEmpty());

  refuse("/transaction.journal");
  EXPECT_THROW(Move(1), std::system_error);
  EXPECT_EQ(Got(), 1);
  Files::SetWriteHook({});
  Restart();
  EXPECT_EQ(Left(), 9);
  EXPECT_EQ(Got(), 1);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// A start finds a journal whose tables can't all be written yet: the path of "B" is a folder.
TEST_F(RecordManagerTest, AJournalThatCantBeReplayedIsKeptAndTheGamePlaysOnWithWhatItSays) {
  Move(1);
  nlohmann::json journal = nlohmann::json::object();
  for (const char* table : {"A", "B"}) journal[table] = Files::Read(RecordManager::GetPath(table)).value();
  RecordManager::CleanAllRecord();
  Files::Replace(JournalPath(), journal.dump());
  fs::create_directories(RecordManager::GetPath("B") + "/in-the-way");

  Restart();
  EXPECT_EQ(Left(), 9);
  EXPECT_EQ(Got(), 1);
  EXPECT_EQ(Left(), 9);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("B.json")));
  EXPECT_THAT(Journaled(), ElementsAre("B")) << "What could be written leaves the journal, the rest stays";

  // Saves go on, and a save of "B" lands in the journal. The log has said so once this run.
  Move(2);
  EXPECT_THAT(TakeErrors(), IsEmpty());
  Restart();
  EXPECT_EQ(Left(), 7);
  EXPECT_EQ(Got(), 3);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("B.json")));

  // Once the folder is out of the way, the next start finishes the job.
  fs::remove_all(RecordManager::GetPath("B"));
  Restart();
  EXPECT_EQ(Got(), 3);
  EXPECT_THAT(Journaled(), IsEmpty());
  EXPECT_FALSE(fs::exists(JournalPath()));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// A journal that is there but can't be read may hold a transaction that its tables' files lack, and the start that
// reads it again puts that back over them. Until then no save reaches the disk: each is kept for the run alone, and the
// player hears once a run why; then the journal is applied whole, whether a later read of the same run or a start finds
// it readable.
TEST_F(RecordManagerTest, NothingIsSavedWhileTheJournalCantBeReadAndItIsAppliedWholeOnceItCanBe) {
  struct Case {
    const char* name;
    /// Puts the journal of moves 1 and 2 out of reach, or something else in its place.
    std::function<void(const std::string& journal)> hide;
    std::function<void()> show;
    /// What the tables hold once the journal is read again.
    int left, got;
  };
  const std::string journalPath = JournalPath();
  const Case cases[] = {
      {"a journal that the disk fails to read",
       [&](const std::string& journal) {
         Files::Replace(journalPath, journal);
         Files::SetReadHook([journalPath](const std::string& path) {
           if (path == journalPath) throw std::system_error(EIO, std::generic_category(), "Can't read " + path);
         });
       },
       [] { Files::SetReadHook({}); }, 7, 3},
      {"a folder in the journal's place",
       [&](const std::string&) { fs::create_directories(journalPath + "/in-the-way"); },
       [&] { fs::remove_all(journalPath); }, 9, 1},
  };
  for (const Case& each : cases) {
    for (const bool sameRun : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, read again {}", each.name, sameRun ? "in the same run" : "at a start"));
      // The tables' files hold move 1, the journal moves 1 and 2.
      RecordManager::CleanAllRecord();
      Move(1);
      const std::string moved[] = {Files::Read(RecordManager::GetPath("A")).value(),
                                   Files::Read(RecordManager::GetPath("B")).value()};
      Move(2);
      nlohmann::json journal = nlohmann::json::object();
      for (const char* table : {"A", "B"}) journal[table] = Files::Read(RecordManager::GetPath(table)).value();
      Files::Replace(RecordManager::GetPath("A"), moved[0]);
      Files::Replace(RecordManager::GetPath("B"), moved[1]);
      each.hide(journal.dump());

      Restart();
      const Ref<Object> toast = Spawn("UI/Common/Toast")->Child("Plate");
      EXPECT_EQ(Left(), 9) << "The game plays on with the tables' files";
      EXPECT_EQ(Got(), 1);
      EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("journal")));
      EXPECT_TRUE(toast->IsActive());
      EXPECT_EQ(toast->GetInChildren<Text>()->GetText(), GameText(RecordManager::kUnreadable));
      RunSeconds(2.5);

      const std::map<std::string, std::string> files = RecordFiles();
      EXPECT_TRUE(RecordManager::IsSavingHeld());
      RecordManager::SaveRecord("A", "Left", 500);
      RecordManager::CleanRecord("B");
      Move(1);
      EXPECT_TRUE(FirstTime("Welcome"));
      EXPECT_FALSE(FirstTime("Welcome"));
      EXPECT_EQ(Left(), 499) << "The run goes on with what it saved";
      EXPECT_EQ(Got(), 1);
      EXPECT_THROW(RecordManager::RequireSaving(), std::system_error);
      RecordManager::CleanCache();
      EXPECT_EQ(Left(), 9) << "What the run kept goes with the cache";
      EXPECT_EQ(Got(), 1);
      EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("journal"))) << "A second read finds it as unreadable";
      EXPECT_FALSE(toast->IsActive()) << "The player has been told this run";
      EXPECT_EQ(RecordFiles(), files) << "No file changes";

      each.show();
      if (sameRun) {
        RecordManager::CleanCache();
      } else {
        Restart();
      }
      EXPECT_EQ(Left(), each.left);
      EXPECT_EQ(Got(), each.got);
      EXPECT_FALSE(fs::exists(journalPath));
      RecordManager::SaveRecord("A", "Left", 0);
      Restart();
      EXPECT_EQ(Left(), 0);
      EXPECT_EQ(Got(), each.got);
      EXPECT_THAT(TakeErrors(), IsEmpty());
    }
  }
}

// A journal that is not the game's own work is damaged from outside: it is kept aside whole and none of it is applied,
// since a part of a transaction would be worse than none.
TEST_F(RecordManagerTest, ADamagedJournalIsKeptAsideAndNoneOfItIsApplied) {
  const std::string cases[] = {
      R"({"A":"{\"Left\":")",
      R"({"A":"{}","B":7})",
      R"({"../A":"{}"})",
      "[]",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    RecordManager::CleanAllRecord();
    Move(1);
    Files::Replace(JournalPath(), text);
    Restart();
    EXPECT_EQ(Left(), 9);
    EXPECT_EQ(Got(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("journal")));
    EXPECT_FALSE(fs::exists(JournalPath()));
    EXPECT_EQ(Files::Read(JournalPath() + ".damaged-1"), text);
    Move(1);
    Restart();
    EXPECT_EQ(Got(), 2);
  }
}

TEST_F(RecordManagerTest, CellsReadTheirTextForms) {
  EXPECT_FLOAT_EQ(SingleField("0,25").GetFloat(), 0.25f);
  EXPECT_EQ(SingleField(Vec2(0.5f, -2)).GetString(), "0.5,-2");
  EXPECT_FALSE(SingleField(" false ").GetBool());
  EXPECT_EQ(SingleField(FieldType::Color, "1,0,0").GetShowString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_THAT(SingleField("a||").GetStringArray(), ElementsAre("a", "", ""));
  EXPECT_THAT(SingleField("None").GetStringArray(), ElementsAre());
  EXPECT_THROW(ParseTool::String2IntArray("None"), std::invalid_argument);
  EXPECT_THROW(SingleField("2147483648").GetInt(), std::invalid_argument);
  EXPECT_EQ(SingleField::FromJson(SingleField(FieldType::Float).ToJson()).GetEnum(), 3);
  EXPECT_EQ(SingleField(FieldType::Enum, std::nullopt, "FieldType").GetString(), "String");
}

using CountDownTest = GameTest;

TEST_F(CountDownTest, CountsPeriodsAcrossRestartsBeyond2038) {
  device.simulatedClock = 5'000'000'000;
  Restart();
  CountDownTimerManager::Instance->AddCountDownTimer("C", 1800);
  *device.simulatedClock += 1799;
  Restart();
  const auto countDown = CountDownTimerManager::Instance->GetCountDownTimer("C");
  EXPECT_FALSE(countDown->IsTimeUp());
  EXPECT_EQ(countDown->GetCurrentTimeMS(), "00:01");
  Clock::Shift(1);
  EXPECT_TRUE(countDown->IsTimeUp());
  EXPECT_EQ(countDown->GetCurrentTime(), 1800);
  Clock::Shift(1900);
  EXPECT_EQ(countDown->GetCoolDownCount(), 2);
  countDown->RestarCurrentTime(/*clearTime=*/false);
  EXPECT_EQ(countDown->GetCoolDownCount(), 0);
  EXPECT_EQ(countDown->GetCurrentTime(), 1700);
  CountDownTimerManager::Instance->ResetCountDownTimer("C", 3725);
  EXPECT_EQ(countDown->GetCurrentTimeHMS(), "01:02:05");
}

// A countdown whose change the disk refused reads as it was kept: a grant of time tried again adds it once.
TEST_F(CountDownTest, AChangeThatTheDiskRefusedLeavesTheCountdownAsItWas) {
  CountDownTimerManager& countDowns = *CountDownTimerManager::Instance;
  countDowns.AddCountDownTimer("C", 1800);
  Clock::Shift(600);
  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
  });
  EXPECT_THROW(RecordManager::Atomically([&] { countDowns.ResetCountDownTimer("C", 7200); }), SaveRefused);
  Files::SetWriteHook({});
  TakeErrors();
  EXPECT_EQ(countDowns.GetCountDownTimer("C")->GetCurrentTime(), 1200);
}

}  // namespace
}  // namespace mirvo

#include "framework/records/record_manager.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "framework/records/count_down.h"
#include "support/game_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RecordManagerTest : public EngineTest {
 protected:
  static std::string Bytes(const std::string& suffix = "") {
    return Files::Read(RecordManager::GetPath("T") + suffix).value_or("no file");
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

}  // namespace
}  // namespace mirvo

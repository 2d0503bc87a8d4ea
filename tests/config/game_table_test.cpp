#include "config/game_table.h"

#include "support/engine_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

MIRVO_ENUM(SampleKey, A1, A2);
MIRVO_ENUM(SampleType, Key, Next, Number);
class DataSample : public GameTable<DataSample, SampleKey, SampleType> {};

class GameTableTest : public EngineTest {
 protected:
  void WriteTable(const std::string& text) const { WriteResource("Data/GameData/Sample.csv", text); }
};

TEST_F(GameTableTest, MatchesRowsByPositionAndKeepsCellsAsTheyStand) {
  WriteTable("\n\nA2,,1\r\nA1,A1,4||5,extra\nan extra row\n");
  const DataSample& table = *DataSample::Instance;

  // The first row answers for A1 though its own cell says A2, and the carriage return after its 1
  // doesn't spoil the number.
  EXPECT_EQ(table.GetContentByKeyAndType(SampleKey::A1, SampleType::Key), "A2");
  EXPECT_EQ(table.Int(SampleKey::A1, SampleType::Number), 1);
  EXPECT_FALSE(table.Flag(SampleKey::A1, SampleType::Number));
  EXPECT_THAT(table.GetContentArr(SampleKey::A2, SampleType::Number, '|'), ElementsAre("4", "", "5"));
  EXPECT_EQ(table.Numbered(1).Link(SampleType::Next), std::nullopt);
  EXPECT_EQ(table.Numbered(2).Link(SampleType::Next), SampleKey::A1);
}

TEST_F(GameTableTest, FindsARowByNameOrValueAndRefusesOthers) {
  WriteTable("\n\nA1,,1\nA2,A3,two");
  const DataSample& table = *DataSample::Instance;

  EXPECT_EQ(table.GetContentByKey("A2").Key(), SampleKey::A2);
  // Digits are taken as the enumerator's value: A1 is 0 and A2 is 1, so "2" is out of range.
  EXPECT_EQ(table.GetContentByKey("1").Key(), SampleKey::A2);
  EXPECT_THROW(table.GetContentByKey("A0"), std::invalid_argument);
  EXPECT_THROW(table.GetContentByKey("a1"), std::invalid_argument);
  EXPECT_THROW(table.GetContentByKey("2"), std::out_of_range);
  EXPECT_THROW(table.GetContentByKey(static_cast<SampleKey>(-1)), std::out_of_range);
  EXPECT_THAT([&] { table.Int("A2", SampleType::Number); },
              ThrowsMessage<std::exception>(HasSubstr("Sample, line 4: the Number \"two\" is no integer")));
  EXPECT_THROW(table.Numbered(2).Link(SampleType::Next), std::invalid_argument);
}

TEST_F(GameTableTest, AFailedLoadNamesTheTableAndLineAndIsTriedAgain) {
  const auto load = [] { DataSample::Instance->InitDate(); };
  EXPECT_THAT(load, ThrowsMessage<std::exception>(HasSubstr("Data/GameData/Sample: the table is missing")));
  WriteTable("\n\nA1,,1");
  EXPECT_THAT(load, ThrowsMessage<std::exception>(HasSubstr("Sample, line 4: the table ends before the row A2")));
  WriteTable("\n\nA1,\nA2,,2");
  EXPECT_THAT(load, ThrowsMessage<std::exception>(HasSubstr("Sample, line 3: the row A1 has no Number")));

  WriteTable("\n\nA1,,1\nA2,,2");
  load();
  // The table has loaded by now, so this text is not read and A2 keeps its 2 instead of 9.
  WriteTable("\n\nA1,,8\nA2,,9");
  load();
  EXPECT_EQ(DataSample::Instance->Int(SampleKey::A2, SampleType::Number), 2);
}

}  // namespace
}  // namespace mirvo

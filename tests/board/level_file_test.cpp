/*
 * Parses level files made from one sound example, first to check the values read and then to check
 * the refusals. Each refusal changes a single place in a fresh copy and looks for a part of the
 * message that tells a level designer what is wrong. The sound example must therefore stay free of
 * faults, or another message could come first.
 */
#include "board/level_file.h"

#include <nlohmann/json.hpp>

#include "support/board_test.h"

namespace mirvo {
namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Two rows by three columns, with a hole at the top right and both ends of portal 1.
Json SoundFile() {
  const TestLevel level{.obj = {"A- @ #",  //
                                "S1 B C"},
                        .portals = {"B1 . .",  //
                                    ".  . A1"},
                        .spawn = {{"E", 30}, {"A", 20}}};
  return Json::parse(level.LevelFile());
}

TEST(LevelFileTest, ReadsRowsFromTheTopAndKeepsTheOrderOfPairs) {
  Json file = SoundFile();
  // The last pair of the last entry wins, which needs the keys to keep their order in the file.
  file["Objective"]["target"] = Json::parse(R"([{"J": 10}, {"J": 3, "CM": 5}])");
  file["board"]["obj"][0][2] = "";

  const LevelData level = ParseLevelFile(file.dump());
  EXPECT_EQ(level.target, (LevelObject{"CM", 5}));
  EXPECT_THAT(level.gemSpawnChance, ElementsAre(LevelObject{"E", 30}, LevelObject{"A", 20}));
  EXPECT_EQ(level.obj.Rows(), 2);
  EXPECT_EQ(level.obj.Cols(), 3);
  // The first line of the file is the top row, here row 1. The drawing's "A-" is written as
  // "A#@#1".
  EXPECT_EQ(level.obj.Get({1, 0}), "A#@#1");
  EXPECT_EQ(LevelData::GetObjKeyByID(level.obj[{0, 0}]), "S1");
  EXPECT_EQ(LevelData::GetPortal(level.chuansong[{1, 0}]), (PortalEnd{true, 1}));
}

TEST(LevelFileTest, NamesEachFault) {
  const struct {
    const char* place;
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits before the range
    // check.
    const char* value;
    // "A#1" gives portal 1 two "A" ends and no "B", while "B#2" opens a portal with no other end.
    const char* fault;
  } cases[] = {
      {"/Objective", "3", R"("imove" is missing)"},
      {"/Objective/imove", "0", R"("imove" must be a whole number)"},
      {"/Objective/imove", "4294967297", R"("imove" must be a whole number)"},
      {"/Objective/levelTpye", "9", "from 1 to 8"},
      {"/Objective/target", "[]", R"("target": "" is unknown)"},
      {"/Objective/target", R"([{"A": 0}])", "at least one"},
      {"/levelMasteryScore2", R"("many")", "levelMasteryScore2"},
      {"/iDownCollectIndex", "3", "from 0 to 2"},
      {"/gemSpawnChance", "{}", "is empty"},
      {"/gemSpawnChance/Q", "5", R"("Q" is unknown)"},
      {"/gemSpawnChance/A", "-5", R"("A" must be a whole number)"},
      {"/board/visibleSize/width", "10", R"("width" must be a whole number from 1 to 9)"},
      {"/board/visibleSize/width", "4", R"("floor" row 2 must have 4 texts)"},
      {"/board/visibleSize/height", "3", R"("floor" must have 3 rows)"},
      {"/board/floor/0/1", R"("Q#0#0")", R"("floor" row 1 column 2: "Q#0#0" is unknown)"},
      {"/board/obj/1/0", R"("S9#@#0")", R"("obj" row 2 column 1)"},
      {"/board/obj/1/0", R"("A")", R"("obj" row 2 column 1)"},
      {"/board/obj/1/0", R"("CM#5#0")", R"("obj" row 2 column 1)"},
      {"/board/top/0/0", R"("ICE1")", R"("top" row 1)"},
      {"/board/down/0/0", R"("A1")", R"("down" row 1)"},
      {"/board/collect/0/0", "null", R"("collect" row 1)"},
      {"/board/chuansong/0/0", R"("B#x")", R"("chuansong" row 1)"},
      {"/board/chuansong/0/0", R"("A#1")", "portal 1 must have"},
      {"/board/chuansong/0/1", R"("B#2")", "portal 2 must have"},
      {"/board/chuansong/0/2", R"("B#2")", "lies on a hole"},
  };
  for (const auto& each : cases) {
    Json file = SoundFile();
    // The pointer adds a key that is absent, as with "Q", and replaces one that exists.
    file[Json::json_pointer(each.place)] = Json::parse(each.value);
    EXPECT_THAT([&] { ParseLevelFile(file.dump()); }, ThrowsMessage<LevelFileError>(HasSubstr(each.fault)))
        << each.place << " = " << each.value;
  }
  // Text that is not complete JSON must also surface as `LevelFileError`, not as the JSON
  // library's own exception.
  EXPECT_THROW(ParseLevelFile("{\"Objective\": "), LevelFileError);
  EXPECT_THROW(ParsePresetFile(R"({"candy": [["A", "Q"]]})", 1, 2), LevelFileError);
}

}  // namespace
}  // namespace mirvo

// Choosing, loading and leaving a level.
#include "board/pieces/candy.h"
#include "board/res_manage.h"
#include "config/champion_table.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "framework/ui/game_top_tip.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using Weights = std::vector<LevelObject>;

// Six different letters, so nothing matches when the level starts.
const Drawing kSmallBoard{"A B C", "D E F"};

class LevelStartTest : public BoardTest {
 protected:
  /// Files are told apart by their moves.
  static std::string FileWith(int moves) { return TestLevel{.obj = kSmallBoard, .moves = moves}.LevelFile(); }
  // The folder chooses what is written: an ordinary level, a difficult one or a list of presets.
  void WriteLevel(std::string_view folder, int level, const std::string& text) const {
    WriteResource(fmt::format("Data/{}/lv{}.json", folder, level), text);
  }
  static int Lives() { return UserData::Instance->GetUserLife(); }
};

TEST_F(LevelStartTest, PlaysTheNextLevelThenChampionStagesOrTheDifficultChain) {
  UserData& user = *UserData::Instance;
  WriteLevel("Level", kLevel, FileWith(11));
  EnterLevelScene();
  EXPECT_EQ(MovesLeft(), 11);

  // With the ordinary levels used up, the champion stage decides what is played.
  user.SetUserLevel(UserData::GetMaxLevel());
  // Stages repeat after 300: 600 is the last of the second round and gives "A300", and 601 begins
  // again at "A1". The stage also serves as the number of moves, so the moves left show which file
  // was read.
  for (const auto& [stage, key] : {std::pair{600, "A300"}, {601, "A1"}}) {
    WriteLevel("Level", DataChampionLevel::Instance->Int(key, ChampionLevelType::Level), FileWith(stage));
    user.SetUserStageLevel(stage);
    EnterLevelScene();
    EXPECT_EQ(MovesLeft(), stage);
  }

  // The user is still at the highest level with a stage set, so this flag must outrank both.
  UserDataDifficult::Instance->isDifficultLevel = true;
  WriteLevel("DifficultLevel", 1, FileWith(13));
  EnterLevelScene();
  EXPECT_EQ(MovesLeft(), 13);
}

TEST_F(LevelStartTest, TakesALifeUnlessLivesAreInfinite) {
  const int lives = Lives();
  Load({.obj = kSmallBoard});
  EXPECT_EQ(Lives(), lives - 1);
  UserData::Instance->AddInfiniteLifeTime(30);
  // Read again after the time is added, so that the comparison covers nothing but the load.
  const int livesWhileInfinite = Lives();
  Load({.obj = kSmallBoard});
  EXPECT_EQ(Lives(), livesWhileInfinite);
}

TEST_F(LevelStartTest, ABadFileChangesNothingAndLeadsBackToTheHub) {
  WriteLevel("Level", kLevel, FileWith(11));
  EnterLevelScene();
  const int lives = Lives();

  // This file is sound and only the presets are bad. Finding 11 moves at the end shows that the
  // good half was not applied either.
  WriteLevel("Level", kLevel, FileWith(12));
  WriteLevel("CandyList", kLevel, R"({"candy": []})");
  EnterLevelScene();
  // The scene is tested first, so the tip is looked up only once the hub is current.
  RunUntil([] { return Scenes::Current() == "LevelScene" && Object::FindComponent<GameTopTip>()->IsFlying(); });
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Data/CandyList/lv1234"), HasSubstr("2 rows"))));
  EXPECT_EQ(Lives(), lives);
  EXPECT_EQ(MovesLeft(), 11);
}

TEST_F(LevelStartTest, WindowsPrefersTheLocalFolder) {
  device.platform = Platform::Windows;
  Restart();
  OverrideSetting("levels.local_folder", device.dataFolder);
  WriteLevel("Level", kLevel, FileWith(11));
  EnterLevelScene();
  // The local folder has no file for this level yet, so the one from the resources is used.
  EXPECT_EQ(MovesLeft(), 11);

  Files::Replace(device.dataFolder + "/Level/lv1234.txt", FileWith(12));
  EnterLevelScene();
  EXPECT_EQ(MovesLeft(), 12);
}

TEST_F(LevelStartTest, LossesEaseOnlyADifficultLevel) {
  const Weights even{{"F", 100}, {"B", 100}, {"C", 100}, {"D", 100}, {"E", 100}};
  Load({.obj = kSmallBoard, .spawn = even});
  // Gives the weights that level 1 ends up with after the given number of losses.
  const auto weightsAfter = [](int losses, bool isDifficult) {
    LevelManage::Instance->LoadLevelData(1, losses, isDifficult);
    return LevelManage::Instance->gemSpawnChance;
  };
  EXPECT_EQ(weightsAfter(0, true), even);
  EXPECT_EQ(weightsAfter(2, false), even);
  // Easing moves weight between colours and keeps the total: 3 x 130 + 2 x 55 = 500, and below 2 x
  // 160 + 100 + 2 x 40 = 500.
  EXPECT_EQ(weightsAfter(2, true), (Weights{{"F", 130}, {"B", 130}, {"C", 130}, {"D", 55}, {"E", 55}}));
  EXPECT_EQ(weightsAfter(9, true), (Weights{{"F", 160}, {"B", 160}, {"C", 100}, {"D", 40}, {"E", 40}}));
}

TEST_F(LevelStartTest, AStrongPlayerGetsAHarderVariant) {
  const Weights four{{"A", 100}, {"B", 100}, {"D", 100}, {"E", 70}};
  Weights five = four;
  five.push_back({"C", 70});
  // One win short of the twenty that bring the harder variant.
  for (int win = 0; win < 19; ++win) UserData::Instance->AddGameWinNum();
  Load({.obj = kSmallBoard, .spawn = four});
  EXPECT_FALSE(LevelManage::Instance->isSutong);
  UserData::Instance->AddGameWinNum();

  const struct {
    int level;
    Weights spawn;
    int moves;
    Weights spawnAfter;
    // A four-colour level gains the fifth colour and three moves. A five-colour level loses five
    // moves but keeps at least one, so 20 becomes 15 and 4 becomes 1. Level 100 and the levels one
    // past a multiple of 25 listed here stay as they are.
    int movesAfter;
  } cases[] = {
      {102, four, 20, five, 23}, {102, five, 20, five, 15}, {102, five, 4, five, 1},   {100, five, 20, five, 20},
      {126, five, 20, five, 20}, {176, five, 20, five, 20}, {151, five, 20, five, 20}, {201, five, 20, five, 20},
  };
  LevelManage& loaded = *LevelManage::Instance;
  for (const auto& each : cases) {
    loaded.Substitute(TestLevel{.obj = kSmallBoard, .moves = each.moves, .spawn = each.spawn}.LevelFile());
    loaded.LoadLevelData(each.level, 0, false);
    EXPECT_EQ(loaded.gemSpawnChance, each.spawnAfter) << each.level;
    EXPECT_EQ(loaded.iMove, each.movesAfter) << each.level;
    // The flag must be set exactly when the level was altered.
    EXPECT_EQ(loaded.isSutong, each.moves != each.movesAfter) << each.level;
  }
}

TEST_F(LevelStartTest, PresetsAreHandedOutFromTheBottomOnce) {
  Load({.obj = kSmallBoard, .presets = {". C .", ". D A"}});
  // Column 1 holds "D" below "C". Once both are handed out, "@" comes back however often it is
  // asked, and column 2 is not affected.
  for (const char* key : {"D", "C", "@", "@"}) EXPECT_EQ(Board().GetYuliuKey(1), key);
  EXPECT_EQ(Board().GetYuliuKey(2), "A");
}

TEST_F(LevelStartTest, TheCameraShowsTheWholeWidthOnAnyScreen) {
  Load({.obj = Drawing(7, "@ @ @ @ @ @ @")});
  EXPECT_NEAR(Board().object->Position().y, -2.26f, 1e-4f);
  EXPECT_NEAR(Distance(GameManage::GetPositionByRowCol(0, 0), {-2.28f, 0.76f}), 0, 1e-4f);

  const std::pair<glm::ivec2, float> cases[] = {
      {{720, 1280}, 6.48f}, {{1080, 2340}, 7.8f}, {{405, 720}, 6.48f}, {{1536, 2048}, 6.48f}};
  // The sizes fit the larger of 6.48 and 3.6 times height over width. 1080 x 2340 gives 3.6 x
  // 2.167 = 7.8, while 720 x 1280 gives 6.4 and stays at 6.48.
  for (const auto& [screen, size] : cases) {
    engine->Resize(screen);
    RunFrames(1);
    EXPECT_NEAR(Camera::Main()->Size(), size, 1e-3f) << screen.x;
  }
}

TEST_F(LevelStartTest, LeavingSavesTheTaskCountersAndKeepsItemsAndPicturesForTheNextLevel) {
  Load({.obj = kSmallBoard});
  const Ref<ResManage> pictures = ResManage::Instance;
  const Ref<Candy> item = Board().GetCandy(0, 0);
  for (const int candyType : {0, 3, 3, 4, kColorBomb}) Controller().CountRemovedCandy(candyType);

  // Loading again leaves the first level, which is when its counters reach the user data.
  Load({.obj = kSmallBoard});
  EXPECT_EQ(UserData::Instance->GetTaskNumByKey(PetTask::Red), 1);
  EXPECT_EQ(UserData::Instance->GetTaskNumByKey(PetTask::Green), 2);
  // The block around (0, 1) covers the whole board, so the old item may turn up in any cell.
  EXPECT_THAT(Board().GetRound(0, 1, 1), testing::Contains(item));
  EXPECT_THAT(Object::Top().GetAllInChildren<ResManage>(), ElementsAre(pictures));
}

}  // namespace
}  // namespace mirvo

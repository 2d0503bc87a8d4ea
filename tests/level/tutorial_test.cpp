/*
 * Drives the game as a player would, to check that tutorials can be followed, hold back other
 * input while they run, and leave the level usable afterwards or when their file is broken. Enter
 * starts the game if there is none and waits for the board; TakeStep does what the current step
 * asks and waits for the next. The device, its settings and its resources are read by the running
 * game, so tests change them before Enter and drop the driver when a fresh start is needed.
 */
#include <nlohmann/json.hpp>

#include "board/game_manage.h"
#include "board/level_manage.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "level/game_guide_manage.h"
#include "level/guide_highlight_mask.h"
#include "profile/user_data_difficult.h"
#include "support/driver_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

class TutorialTest : public DriverTest {
 protected:
  static GameGuideManage& Guide() { return *GameGuideManage::Instance; }

  void Enter(int level) {
    if (!driver) Start();
    EnterLevel(*driver, level);
    ASSERT_TRUE(driver->RunUntil(IsBoardReady));
  }

  /// Follows the step, and answers whether that ended it.
  bool TakeStep() {
    // The step is remembered by address, and it counts as ended once CurrentStep returns another
    // one, or null after the last. The pointer is only compared later and not read through.
    const GuideData* const step = Guide().CurrentStep();
    driver->RunSeconds(1);
    FollowTutorial(*driver);
    return driver->RunUntil([&] { return Guide().CurrentStep() != step; }, 30);
  }
};

struct Lesson {
  int level;
  int steps;
};

class ShippedTutorialTest : public TutorialTest, public ::testing::WithParamInterface<Lesson> {};

TEST_P(ShippedTutorialTest, CanBeFollowedOnEverySeed) {
  for (device.seed = 0; device.seed < 5; ++device.seed) {
    SCOPED_TRACE(device.seed);
    // Without the reset, Enter would keep the running game, and the new seed would not reach it.
    driver.reset();
    Enter(GetParam().level);
    for (int step = 1; step <= GetParam().steps; ++step) {
      ASSERT_TRUE(Guide().IsGuide()) << step;
      ASSERT_TRUE(TakeStep()) << step;
    }
    EXPECT_FALSE(Guide().IsGuide());
    // The mask and the guide objects may take one more frame to go after the last step has ended.
    driver->RunFrame();
    EXPECT_FALSE(Board().GuideMask->IsActive());
    EXPECT_EQ(Board().GuideObjParent->ChildCount(), 0);
  }
}

constexpr Lesson kLessons[] = {{1, 2}, {2, 2}, {3, 2}, {4, 1},  {5, 2}, {6, 1},
                               {7, 2}, {8, 2}, {9, 1}, {13, 2}, {18, 2}};

INSTANTIATE_TEST_SUITE_P(Levels, ShippedTutorialTest, ::testing::ValuesIn(kLessons),
                         [](const auto& lesson) { return std::to_string(lesson.param.level); });

TEST_F(TutorialTest, LetsThroughOnlyWhatTheStepAsksFor) {
  Enter(1);
  const int moves = LevelManage::Instance->iMove;
  const auto swapAllBut = [&](const std::vector<Cell>& guided) {
    const std::vector<BoardSwap> swaps = Bot::PossibleSwaps();
    // With the guided swap as the only possible one, nothing would be tried and the test would
    // pass without proving anything.
    ASSERT_GT(swaps.size(), 1u);
    for (const BoardSwap& swap : swaps) {
      // The pair is compared in order, from before to. An empty list equals no pair, so then every
      // possible swap is tried.
      if (std::vector{swap.from, swap.to} != guided) SwapCells(*driver, swap.from, swap.to);
    }
  };
  swapAllBut(Guide().CurrentStep()->MovableCells());
  EXPECT_EQ(LevelManage::Instance->iMove, moves);
  EXPECT_FALSE(Guide().UseProp(4));
  EXPECT_FALSE(Guide().UseStting());

  ASSERT_TRUE(TakeStep());
  swapAllBut({});
  // Only the guided swap of the first step was paid for; the swaps tried during the second step
  // cost nothing, because none of them was let through.
  EXPECT_EQ(LevelManage::Instance->iMove, moves - 1);

  ASSERT_TRUE(TakeStep());
  EXPECT_TRUE(Guide().UseProp(4));
  EXPECT_TRUE(Guide().UseStting());
  Do("expect record UserData New_1_Finish False");
  Do("expect record UserData New_2_Finish False");
}

TEST_F(TutorialTest, LeavingDuringAGuidedSwapDoesNotLockTheNextLevel) {
  Enter(3);
  // The next level is entered without the wait that TakeStep has for the step to end, so whatever
  // the swap was holding must be released by the change of level.
  FollowTutorial(*driver);
  Enter(2);
  EXPECT_TRUE(TakeStep());
}

TEST_F(TutorialTest, ADifficultLevelHasNone) {
  Enter(1);
  UserDataDifficult::Instance->isDifficultLevel = true;
  // The tutorial was already set up on entering, before the flag changed, so it is set up again to
  // see the flag.
  Guide().InitGuidData();
  EXPECT_FALSE(Guide().IsGuide());
}

TEST_F(TutorialTest, AMalformedFileIsLoggedAndTheLevelRunsWithoutIt) {
  // Level 1 has 7 by 7 cells.
  Json step{{"GuideType", "7"}, {"ShowPanel", 1}, {"PanelText", "Look"}, {"PanelPosX", "-5"}, {"PanelPosY", 0}};
  step["GuideCandy"] = std::vector(7, std::vector(7, 0));
  // The grid is written from the top row down, while cells count rows from the bottom: with seven
  // rows, entry [0][1] is Cell{6, 1} and entry [6][2] is Cell{0, 2}. Both are marked, but only the
  // 2 makes a cell movable. Numbers given as strings are accepted too.
  step["GuideCandy"][0][1] = "2";
  step["GuideCandy"][6][2] = 1;
  const Json sound{{"GuideCount", 2}, {"GuideList", {{"Step1", step}, {"Step2", step}}}};
  WriteResource("Data/Guide/Guid_1.json", sound.dump());
  Enter(1);
  ASSERT_TRUE(Guide().IsGuide());
  EXPECT_THAT(Guide().CurrentStep()->MarkedCells(), ElementsAre(Cell{0, 2}, Cell{6, 1}));
  EXPECT_THAT(Guide().CurrentStep()->MovableCells(), ElementsAre(Cell{6, 1}));

  const auto with = [&](const char* path, const Json& value) {
    Json file = sound;
    file[Json::json_pointer(path)] = value;
    return file.dump();
  };
  // In turn: text that is not complete JSON, a count above the two steps listed, a count that is
  // no number, an unknown type, a position that is not whole, and a row of two cells instead of
  // seven. Each must log exactly one error that names the file.
  for (const std::string& file :
       {std::string("{"), with("/GuideCount", 3), with("/GuideCount", "two"), with("/GuideList/Step2/GuideType", 8),
        with("/GuideList/Step2/PanelPosY", 1.5), with("/GuideList/Step2/GuideCandy/6", {0, 0})}) {
    SCOPED_TRACE(file);
    WriteResource("Data/Guide/Guid_1.json", file);
    Enter(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Data/Guide/Guid_1")));
    const int moves = LevelManage::Instance->iMove;
    const BoardSwap swap = Bot::PossibleSwaps().at(0);
    // A swap that costs a move shows that the level is not left waiting for a tutorial that failed
    // to load.
    SwapCells(*driver, swap.from, swap.to);
    EXPECT_EQ(LevelManage::Instance->iMove, moves - 1);
  }
}

TEST_F(TutorialTest, OnWindowsTheTutorialsComeFromTheLocalFolderAlone) {
  // Level 1 ships a tutorial whose first step is a guided swap; the designer's has a step to look at the board.
  Json step{{"GuideType", 7}, {"ShowPanel", 1}, {"PanelText", "Designed"}, {"PanelPosX", 0}, {"PanelPosY", 0}};
  step["GuideCandy"] = std::vector(7, std::vector(7, 1));
  const Json designed{{"GuideCount", 1}, {"GuideList", {{"Step1", step}}}};
  struct Case {
    const char* name = "";
    Platform platform = Platform::Android;
    bool hasLocalFile = false;
    std::optional<GuideType> firstStep;
  };
  const Case cases[] = {
      {"a phone reads the shipped one", Platform::Android, true, GuideType::Swap},
      {"a desktop reads the designer's", Platform::Windows, true, GuideType::LookAtCells},
      {"a desktop without the designer's has none", Platform::Windows, false, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    driver.reset();
    device.platform = each.platform;
    OverrideSetting("levels.local_folder", device.dataFolder);
    const std::string local = device.dataFolder + "/Guide/Guid_1.txt";
    if (each.hasLocalFile) {
      Files::Replace(local, designed.dump());
    } else {
      // The case before has left its file in the folder, so it must be removed here.
      Files::Remove(local);
    }
    // The level itself is not in the local folder, and comes from the package everywhere.
    Enter(1);
    const GuideData* const first = Guide().CurrentStep();
    // The type of the first step tells which file was read: Swap for the shipped one, LookAtCells
    // for the designer's. Without a tutorial the step is null.
    EXPECT_EQ(first ? std::optional(first->guideType) : std::nullopt, each.firstStep);
    EXPECT_EQ(Guide().IsGuide(), each.firstStep.has_value());
  }
}

TEST_F(TutorialTest, TheHighlightMaskLetsThePointerThroughOnlyAtItsTarget) {
  WriteResource("Spotlight.xml", R"(<Canvas>
    <Button name="Left" pos="-200,100" size="100"/>
    <Button name="Right" pos="200,-100" size="100"/>
    <GuideHighlightMask anchor="fill" color="#000000b0"/>
  </Canvas>)");
  Start("Empty");
  const Ref<Object> canvas = Spawn("Spotlight");
  const auto reachableWith = [&](const char* target) {
    canvas->GetInChildren<GuideHighlightMask>()->SetMaskBtn(canvas->Child(target));
    driver->RunFrame();
    std::vector<std::string> names;
    for (const Control& control : ControlsOnScreen()) names.push_back(control.name);
    return names;
  };
  EXPECT_THAT(reachableWith("Left"), ElementsAre("Left"));
  EXPECT_THAT(reachableWith("Right"), ElementsAre("Right"));
  // An inactive target must not leave the screen blocked: the mask then lets the pointer through
  // elsewhere, and Left can be reached although it is not the target.
  canvas->Child("Right")->SetActive(false);
  EXPECT_THAT(reachableWith("Right"), ElementsAre("Left"));
}

}  // namespace
}  // namespace mirvo

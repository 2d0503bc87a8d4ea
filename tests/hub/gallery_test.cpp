/*
 * Checks the level ranges and locks of episodes directly, then opens the gallery and the
 * celebration at chosen levels and reads their texts off the screen. The stored level is one less
 * than the level to play next, and the numbers in the cases follow from that.
 */
#include "driver/screen.h"
#include "framework/ui/ui_manager.h"
#include "hub/episode.h"
#include "hub/windows/puzzle_ui_window.h"
#include "hub/windows/puzzle_unlock_ui_window.h"
#include "profile/user_data.h"
#include "support/driver_test.h"

namespace mirvo {
namespace {

class GalleryTest : public DriverTest {
 protected:
  void SetUp() override { Start("Empty"); }

  // The level is set before the window opens, and a short run then lets it appear.
  template <class Window>
  void OpenAtLevel(int level) {
    UserData::Instance->SetUserLevel(level);
    UIManager::OpenUIWindow<Window>();
    driver->RunSeconds(0.1);
  }

  /// The texts of one letter on screen, joined.
  static std::string TypedLetters() {
    std::string typed;
    for (const std::string& text : TextsOnScreen()) {
      // Each letter of the title is a text of its own, so longer texts such as the button's are
      // passed over. The size is in bytes, so this holds for plain ASCII titles.
      if (text.size() == 1) typed += text;
    }
    std::erase(typed, ' ');
    return typed;
  }
};

TEST_F(GalleryTest, AnEpisodeUnlocksWhenItsFirstLevelIsNext) {
  const struct { int number, first, last; } cases[] = {{2, 21, 60}, {4, 101, 200}, {12, 901, 1100}, {14, 1301, 2000}};
  for (const auto& [number, first, last] : cases) {
    const Episode episode{number};
    EXPECT_EQ(episode.FirstLevel(), first);
    EXPECT_EQ(episode.LastLevel(), last);
    // For episode 2, which begins at level 21, a stored 19 means that level 20 is next and the
    // episode is locked. A stored 20 makes 21 next and opens it.
    UserData::Instance->SetUserLevel(first - 2);
    EXPECT_TRUE(episode.IsLocked()) << number;
    UserData::Instance->SetUserLevel(first - 1);
    EXPECT_FALSE(episode.IsLocked()) << number;
  }
}

TEST_F(GalleryTest, OpensAtThePlayersEpisodeAndEndsAfterTheLast) {
  // Level 251 is next, which lies in 201-300.
  OpenAtLevel<PuzzleUIWindow>(250);
  Do("expect text Episode 5");
  Do("expect text Cupcake Village");
  Do("expect text Levels 201-300");
  Do("expect no-text Episode 4");
  Do("tap Continue");
  Do("until no-window PuzzleUIWindow");

  // Level 1301 is next, the first of episode 14. What follows it is the promise of more, not an
  // episode 15.
  OpenAtLevel<PuzzleUIWindow>(1300);
  Do("expect text Levels 1301-2000");
  Do("expect text More episodes");
  Do("expect no-text Episode 15");
  Do("expect no-errors");
}

TEST_F(GalleryTest, TheCelebrationTypesItsTitleAfreshAndThenOffersItsButton) {
  // Stored levels 20 and 60 are the last of their episodes, so the one after has just opened.
  for (const auto& [level, title] : {std::pair{20, "GumdropForest"}, {60, "LemonadeLake"}}) {
    OpenAtLevel<PuzzleUnlockUIWindow>(level);
    // On the second round this also shows that no letters of the first title are left over.
    EXPECT_EQ(TypedLetters(), "");
    Do("expect no-control Let's Go!");
    Do("wait 2.5");
    EXPECT_EQ(TypedLetters(), title);
    Do("tap Let's Go!");
    Do("until no-window PuzzleUnlockUIWindow");
  }
}

}  // namespace
}  // namespace mirvo

/*
 * Tests the win-streak window, whose bar has three steps with a light and a crown each.
 * InitWinning decides how it starts: with false the bar stands at once at the step of the streak,
 * with true it climbs there from the step before. Each test sets the streak, opens the window,
 * runs the clock and compares a snapshot of the bar with the expected one.
 */
#include "meta/events/liansheng_window.h"
#include "engine/render/image.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

constexpr std::string_view kGlow = "fx_ui_liansheng_boomlizi_loop";

/// What the bar shows: how full it is, where its marker stands, and which steps are lit and which crown glows.
struct Bar {
  // From 0 to 1; the three steps stand at 0.15, 0.5 and 1.
  float fill;
  // Empty while the marker is hidden, which differs from a marker standing at height 0, the place
  // of step 2.
  std::optional<float> markerY;
  std::array<bool, 3> lit;
  // The step whose crown glows, counted from 1, or 0 when none does.
  int glowing;
};

class LianshengWindowTest : public LoneWindowTest {
 protected:
  // The streak has to be set before the window opens. InitWinning is left to the caller, since it
  // chooses between standing and climbing.
  Ref<LianshengWindow> OpenWith(int streak) {
    Do(fmt::format("set UserData NowWinningStreak {}", streak));
    window = UIManager::OpenUIWindow<LianshengWindow>();
    EXPECT_TRUE(window);
    return window;
  }

  Ref<Object> Part(std::string_view name) const { return window->object->Descendant(name); }
  Ref<Object> Step(int step) const { return Part(fmt::format("Step{}", step)); }
  Ref<Image> Light(int step) const { return Step(step)->Descendant("Light")->Get<Image>(); }
  Ref<Object> Crown(int step) const { return Step(step)->Descendant("Crown"); }

  Bar Read() const {
    const Ref<Object> marker = Part("Marker");
    Bar bar{Part("Fill")->Get<Image>()->fillAmount, std::nullopt, {}, 0};
    if (marker->IsActive()) bar.markerY = marker->LocalPosition().y;
    for (int step = 1; step <= 3; ++step) {
      // A light that is still fading doesn't count as lit: it has to be active and all but opaque.
      bar.lit[step - 1] = Light(step)->object->IsActive() && Light(step)->color.a > 0.99f;
      if (Crown(step)->Descendant(kGlow)) bar.glowing = step;
    }
    return bar;
  }

  // Keeps the reference to the window, so a test can still look into it after it has closed.
  void Close() {
    UIManager::CloseUIWindow<LianshengWindow>();
    driver->RunSeconds(0.5);
  }

  Ref<LianshengWindow> window;
};

void ExpectBar(const Bar& seen, const Bar& expected) {
  EXPECT_NEAR(seen.fill, expected.fill, 1e-4);
  // Stops here on a mismatch, as the marker's height is read below without another check. It
  // leaves this helper, not the test that called it.
  ASSERT_EQ(seen.markerY.has_value(), expected.markerY.has_value());
  if (expected.markerY) {
    EXPECT_NEAR(*seen.markerY, *expected.markerY, 0.5);
  }
  EXPECT_EQ(seen.lit, expected.lit);
  EXPECT_EQ(seen.glowing, expected.glowing);
}

TEST_F(LianshengWindowTest, FromTheIconTheBarStandsAtTheStreaksStepAndAStreakBeyondThreeIsFull) {
  struct Case {
    int streak{};
    Bar bar;
  };
  // Only the step of the streak itself is lit, not those below it. The last case goes back to 0
  // after a full bar, so anything kept from an earlier opening would show.
  for (const Case& each :
       {Case{0, {0, std::nullopt, {false, false, false}, 0}}, Case{1, {0.15f, -200, {true, false, false}, 1}},
        Case{2, {0.5f, 0, {false, true, false}, 2}}, Case{3, {1, 200, {false, false, true}, 3}},
        Case{5, {1, 200, {false, false, true}, 3}}, Case{0, {0, std::nullopt, {false, false, false}, 0}}}) {
    SCOPED_TRACE(each.streak);
    OpenWith(each.streak)->InitWinning(false);
    driver->RunSeconds(1);
    ExpectBar(Read(), each.bar);
    Do("expect text Win Streak");
    Close();
    EXPECT_FALSE(Part(kGlow)) << "the glow goes with the window";
  }
}

TEST_F(LianshengWindowTest, AfterAWinTheBarClimbsFromTheStepBeforeAndTheNewCrownPopsHalfASecondLater) {
  struct Case {
    int streak{};
    Bar from, to;
  };
  // The first climb starts below step 1, with the marker shown at -280 and nothing lit. The others
  // start with the light of the step before but without its glow.
  for (const Case& each : {Case{1, {0, -280, {false, false, false}, 0}, {0.15f, -200, {true, false, false}, 1}},
                           Case{2, {0.15f, -200, {true, false, false}, 0}, {0.5f, 0, {false, true, false}, 2}},
                           Case{3, {0.5f, 0, {false, true, false}, 0}, {1, 200, {false, false, true}, 3}}}) {
    SCOPED_TRACE(each.streak);
    OpenWith(each.streak)->InitWinning(true);
    // Read before any frame has run, so this is the state InitWinning itself sets.
    ExpectBar(Read(), each.from);

    driver->RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Crown(each.streak)->scale.x, 1) << "the crown waits for the marker";
    EXPECT_EQ(Read().glowing, 0);
    // Now 0.6 seconds in, just past the half second at which the marker arrives.
    driver->RunSeconds(0.15);
    EXPECT_GT(Crown(each.streak)->scale.x, 1.05f) << "and pops as it arrives";
    EXPECT_TRUE(Crown(each.streak)->Descendant("fx_ui_liansheng_boomlizi")) << "with a burst";

    driver->RunSeconds(1.5);
    ExpectBar(Read(), each.to);
    EXPECT_FLOAT_EQ(Crown(each.streak)->scale.x, 1);
    EXPECT_FALSE(Crown(each.streak)->Descendant("fx_ui_liansheng_boomlizi")) << "the burst is gone after a second";
    Close();
  }
}

TEST_F(LianshengWindowTest, AClimbCutShortByClosingDoesNotGoOnInTheNextOpening) {
  OpenWith(2)->InitWinning(true);
  // Stops in mid-climb. If it went on, it would pull the bar of the next opening from 0.15 towards
  // 0.5, and the second run below leaves it time to do so.
  driver->RunSeconds(0.3);
  UIManager::CloseUIWindow<LianshengWindow>(/*isPlayAnim=*/false);
  OpenWith(1)->InitWinning(false);
  driver->RunSeconds(1);
  ExpectBar(Read(), {0.15f, -200, {true, false, false}, 1});
}

// Opened from the icon, a streak beyond three shows a full bar; after a win there is no step left
// to climb to, and nothing is shown.
TEST_F(LianshengWindowTest, AfterAWinBeyondTheThirdStepTheBarStaysEmpty) {
  OpenWith(4)->InitWinning(true);
  driver->RunSeconds(1.5);
  ExpectBar(Read(), {0, std::nullopt, {false, false, false}, 0});
}

}  // namespace
}  // namespace mirvo

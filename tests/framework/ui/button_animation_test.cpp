/*
 * Drives a ButtonAnimation with simulated touches and checks its scale, its click count and the
 * shared GameEntry flag isButtonDown. A press shrinks the button, a release lets it spring back,
 * and the click comes only after that, so the tests run time on before counting. The fixture
 * spawns one button at a time through Use and counts the clicks in `clicks`.
 */
#include "framework/ui/button_animation.h"

#include "engine/assets/template.h"
#include "framework/app/game_entry.h"
#include "framework/events/global_event.h"
#include "support/pointer_test.h"

namespace mirvo {
namespace {

class ButtonAnimationTest : public PointerTest {
 protected:
  ButtonAnimationTest() {
    canvas->KeepAcrossScenes();
    engine->Boot("Empty");
    WriteResource("Breathing.xml", R"(<ButtonAnimation size="200,200" btntype="BREATHE" UpBtnTime="0.03"/>)");
    Use("UI/Common/TextButton");
  }

  void Use(std::string_view path) {
    // The previous button is hidden first, so that it takes no part in what the test does to the
    // new one.
    if (button) button->object->SetActive(false);
    button = Spawn(path, canvas)->Get<ButtonAnimation>();
    button->clicked.Add(Unowned([this] { ++clicks; }));
  }

  float Scale() const { return button->object->scale.x; }

  Ref<ButtonAnimation> button;
  int clicks = 0;
};

TEST_F(ButtonAnimationTest, IsSqueezedWhileHeldAndClicksOnceItHasSprungBack) {
  Press({0, 0});
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
  EXPECT_TRUE(GameEntry::Instance->isButtonDown);
  Release();
  EXPECT_EQ(clicks, 0);
  // This tap lands while the button is still springing back and is refused, which is why the count
  // below is 1 and not 2.
  Tap({0, 0});
  RunSeconds(0.3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(ButtonAnimationTest, RefusesAPressWhileDisabledOrAnotherIsHeld) {
  button->ChangeStates(BtnState::Disabled);
  Tap({0, 0});
  button->ChangeStates(BtnState::Nomal);
  // Set by hand to imitate another button being held. The test never clears it, yet the later tap
  // must click, so the refused tap may not leave it set for good.
  GameEntry::Instance->isButtonDown = true;
  Tap({0, 0});
  RunSeconds(0.3);
  EXPECT_EQ(clicks, 0);
  Tap({0, 0});
  RunSeconds(0.3);
  EXPECT_EQ(clicks, 1);
}

// Each case interferes once while the button is held and once right after the release, during the
// spring back. Whatever happened, the button must end at full scale with the shared flag clear.
TEST_F(ButtonAnimationTest, NothingThatHappensDuringAPressLeavesItStuck) {
  const auto blink = [&] {
    button->object->SetActive(false);
    button->object->SetActive(true);
  };
  const auto nothing = [] {};
  const struct {
    const char* name;
    std::function<void()> whileHeld, afterRelease;
    int clicks;
  } cases[] = {
      {"dragged off",
       [&] {
         Slide({0, 300});
       },
       nothing, 0},
      {"dragged off and back",
       [&] {
         Slide({0, 300}), Slide({0, -300});
       },
       nothing, 1},
      {"hidden", [&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }, 0},
      {"hidden for a moment", blink, nothing, 0},
      {"hidden while springing back", nothing, blink, 0},
      {"tweens killed", nothing, [&] { Tween::Kill(button->object); }, 1},
      {"disabled", [&] { button->interactable = false; }, [&] { button->interactable = true; }, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    clicks = 0;
    Press({0, 0});
    RunSeconds(0.2);
    each.whileHeld();
    Release();
    each.afterRelease();
    RunSeconds(0.3);
    EXPECT_EQ(clicks, each.clicks);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(GameEntry::Instance->isButtonDown);
    Tap({0, 0});
    RunSeconds(0.3);
    // A plain tap must add exactly one click: "hidden" goes from 0 to 1, "tweens killed" from 1 to
    // 2.
    EXPECT_EQ(clicks, each.clicks + 1);
  }
}

TEST_F(ButtonAnimationTest, OnlyABreathingButtonFollowsTheSignal) {
  GlobalEvent::DispatchEvent(GameEventEnum::ButtonScale);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Scale(), 1);

  Use("Breathing");
  GlobalEvent::DispatchEvent(GameEventEnum::ButtonScale);
  RunSeconds(0.5);
  EXPECT_NEAR(Scale(), 1.04f, 0.005f);
  RunSeconds(1);
  // One signal gives one breath: up to about 1.04 after half a second, then down to rest at 0.97
  // rather than 1.
  EXPECT_FLOAT_EQ(Scale(), 0.97f);

  Tap({0, 0});
  RunSeconds(0.5);
  EXPECT_EQ(clicks, 1);
  // No second signal was sent, so it is the click that sets the button breathing again.
  EXPECT_NEAR(Scale(), 1.04f, 0.005f);
}

}  // namespace
}  // namespace mirvo

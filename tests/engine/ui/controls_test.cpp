/*
 * Drives buttons, toggles and sliders with simulated presses, taps and slides on a canvas, then
 * checks their state and the changes they report.
 */
#include "engine/assets/template.h"
#include "engine/input/hit_test.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/pointer_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;
using ControlsTest = PointerTest;

TEST_F(ControlsTest, AButtonGivesBackItsScaleUnlessTheGameSetAnother) {
  const Ref<Object> button = Box(canvas, {0, 0}, {200, 100})->Add<Button>()->object;
  button->SetScale(0.8f);
  Press({0, 0});
  EXPECT_LT(button->scale.x, 0.8f);
  Release();
  EXPECT_EQ(button->scale.x, 0.8f);

  Press({0, 0});
  // A scale set during the press belongs to the game, so the release must not restore the earlier
  // one.
  button->SetScale(2);
  Release();
  EXPECT_EQ(button->scale.x, 2);
}

TEST_F(ControlsTest, ALoneToggleFlipsAndAGroupKeepsOneOn) {
  WriteResource("Toggles.xml", R"(<Object>
    <Toggle name="Lone" pos="0,300" size="100"><Object name="Tick" bind="onLook"/></Toggle>
    <ToggleGroup>
      <Toggle pos="-100,0" size="100" isOn="true"/>
      <Toggle pos="100,0" size="100"/>
    </ToggleGroup>
  </Object>)");
  const Ref<Object> root = Spawn("Toggles", canvas);
  std::vector<std::string> changes;
  int number = 0;
  for (const Ref<Toggle>& toggle : root->GetAllInChildren<Toggle>()) {
    toggle->changed.Add({toggle, [&, id = number++](bool on) { changes.push_back(fmt::format("{} {}", id, on)); }});
  }

  EXPECT_FALSE(root->Child("Lone/Tick")->IsActive());
  Tap({0, 300});
  EXPECT_TRUE(root->Child("Lone/Tick")->IsActive());
  // Tapping a group's other toggle reports the old one going off before the new one goes on. A
  // second tap on it reports nothing.
  for (const Vec2& point : {Vec2{0, 300}, Vec2{100, 0}, Vec2{100, 0}}) Tap(point);
  EXPECT_THAT(changes, ElementsAre("0 true", "0 false", "1 false", "2 true"));
}

TEST_F(ControlsTest, ASliderIsAProgressBarUntilItIsInteractable) {
  WriteResource("Bar.xml", R"(<Slider size="400,40" minValue="10" maxValue="30" value="15">
    <Object anchor="fill" bind="fill"/>
    <Object size="50" bind="handle"/>
  </Slider>)");
  const Ref<Slider> slider = Spawn("Bar", canvas)->Get<Slider>();
  // The value 15 is a quarter of the way from 10 to 30, and a quarter of 400 is 100.
  EXPECT_FLOAT_EQ(slider->fill->Size().x, 100);
  EXPECT_FALSE(HitTest(OnScreen({0, 0})));

  slider->interactable = true;
  // The bar runs from -200 to 200, so x = 100 is at three quarters, which is 25. Sliding beyond
  // the end stops at 30.
  Press({100, 0});
  EXPECT_NEAR(slider->Value(), 25, 1e-3);
  Slide({250, 90}, 5);
  EXPECT_EQ(slider->Value(), 30);
  EXPECT_FLOAT_EQ(slider->handle->LocalPosition().x, 200);

  // Not a number falls back to the minimum.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->Value(), 10);
}

}  // namespace
}  // namespace mirvo

/*
 * Spawns objects with motion components from small templates and compares their place and scale
 * after a set number of frames.
 */
#include "engine/assets/template.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using DecorationTest = EngineTest;

TEST_F(DecorationTest, IdleSwingsAroundItsPlaceAndWrapsItsDrift) {
  WriteResource("Cloud.xml", R"(<Idle pos="90,5" scale="2" drift="40,0" wrapAt="100,0" bob="0,6" pulse="0.1"/>)");
  const Ref<Object> cloud = Spawn("Cloud", {});
  RunFrames(30);
  // After half a second the drift has added 20: 90 + 20 = 110 passes 100 and wraps by 200 to -90.
  // Bob and pulse are at their peak, 5 + 6 and 2 * 1.1.
  EXPECT_NEAR(Distance(cloud->anchoredPosition, {-90, 11}), 0, 0.01f);
  EXPECT_NEAR(cloud->scale.x, 2.2f, 0.001f);
  RunFrames(90);
  EXPECT_NEAR(Distance(cloud->anchoredPosition, {-30, 5}), 0, 0.01f);
  EXPECT_NEAR(cloud->scale.x, 2, 0.001f);
}

TEST_F(DecorationTest, KeyframesPlayAfreshEachTimeTheyAreEnabled) {
  WriteResource("Pop.xml", R"(<Keyframes pos="0,5" scaleKeys="0:0 0.2:2:Linear" moveKeys="0:0 0.2:0,10"/>)");
  const Ref<Object> pop = Spawn("Pop", {});
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(pop->scale, Vec2(0));
    RunFrames(6);
    EXPECT_NEAR(pop->scale.x, 1, 0.001f);
    RunFrames(30);
    // The moved 10 is added to the template's 5. The second round must end at 15 too, not at 25.
    EXPECT_NEAR(pop->anchoredPosition.y, 15, 0.001f);
    pop->SetActive(false);
    pop->SetActive(true);
  }
}

}  // namespace
}  // namespace mirvo

/*
 * Checks that a shaken camera or object stays in bounds while it shakes and comes back exactly to
 * rest. Shakers are reached through a manager by the tag "Eye", which one live shaker holds at a
 * time, while the plain jitter works on an object directly.
 */
#include "board/camera_shaker.h"

#include "engine/scene/object.h"
#include "support/game_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using CameraShakerTest = GameTest;

TEST_F(CameraShakerTest, AShakeStaysWithinItsFadingBoundAndEndsAtRest) {
  const Ref<Object> camera = Object::Create("Eye");
  camera->Add<CameraShaker>();
  CameraShakerManager::GetCameraShaker("Eye")->ShakeOnce(2, 6, 0, 1);

  float farthest = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    RunFrames(1);
    const float offset = std::abs(camera->LocalPosition().x);
    EXPECT_LE(offset, 0.15 * (1 - frame * kFrame) + 1e-5);
    farthest = std::max(farthest, offset);
  }
  // Without this floor, a camera that never moved would pass the bound above.
  EXPECT_GT(farthest, 0.01f);
  RunFrames(2);
  EXPECT_EQ(camera->LocalPosition(), Vec2(0, 0));
  EXPECT_EQ(camera->rotation, 0);
}

TEST_F(CameraShakerTest, TheFirstShakerKeepsItsTagUntilItGoes) {
  const Ref<CameraShaker> first = Object::Create("Eye")->Add<CameraShaker>();
  Object::Create("Eye")->Add<CameraShaker>()->object->Destroy();
  RunFrames(1);
  EXPECT_EQ(CameraShakerManager::GetCameraShaker("Eye"), first);

  first->object->Destroy();
  RunFrames(1);
  EXPECT_FALSE(CameraShakerManager::GetCameraShaker("Eye"));
  // The order counts: first the duplicate tag, then the lookup that found nothing.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("有重复的"), HasSubstr("未找到")));
}

TEST_F(CameraShakerTest, AJitterEndsWhereItBeganEvenWhenRestarted) {
  const Ref<Object> object = Object::Create("Thing");
  object->SetPosition({3, 4});
  CameraTool::shake(object, 1, 0.1f);
  RunFrames(3);
  EXPECT_NE(object->Position(), Vec2(3, 4));
  // This starts while the object is displaced, so taking its current position as the resting place
  // would fail below.
  CameraTool::shake(object, 1, 0.1f);
  RunSeconds(1);
  EXPECT_EQ(object->Position(), Vec2(3, 4));
}

}  // namespace
}  // namespace mirvo

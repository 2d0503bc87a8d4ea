/*
 * Drives the pet window by taps and judges the result by the animation clip that plays, the count
 * of the touch task and the absence of errors. The waits let a running clip finish, since what a
 * tap does depends on what is playing.
 */
#include "engine/scene/object.h"
#include "profile/pet/pet_system.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

class PetTest : public LoneWindowTest {
 protected:
  PetTest() { Open("PetWindow"); }

  // Finds the skeleton anew on each call, so no test holds on to a component of an earlier scene.
  static const std::string& Clip() { return Object::FindComponent<Skeleton>()->CurrentClip(); }
};

// The second tap lands while the first touch still plays and adds nothing, so the count is 1.
// After two seconds the pet is back in "daiji", and the next tap makes it 2.
TEST_F(PetTest, ATouchCountsOnlyWhenNoOtherPlays) {
  Do("tap TouchPet");
  Do("tap TouchPet");
  EXPECT_THAT(Clip(), ::testing::AnyOf("erbu", "weibu", "xiongbu"));
  EXPECT_EQ(User().GetTaskNumByKey(PetTask::PetTouched), 1);
  Do("wait 2");
  EXPECT_EQ(Clip(), "daiji");
  Do("tap TouchPet");
  EXPECT_EQ(User().GetTaskNumByKey(PetTask::PetTouched), 2);
}

// The touch interrupts the meal before its clip ends. The pet must not go on believing that it is
// eating, or the second meal would never start.
TEST_F(PetTest, EatsAgainAfterATouchCutItsMealShort) {
  Do("tap EatFood");
  Do("tap TouchPet");
  Do("wait 2");
  Do("tap EatFood");
  EXPECT_EQ(Clip(), "weishi");
}

TEST_F(PetTest, EveryPieceOfTheWardrobeFits) {
  const auto wardrobe = Object::Top().GetAllInChildren<PetAsset>();
  // With an empty wardrobe the loop below would tap nothing and the test would pass without
  // checking a piece.
  ASSERT_FALSE(wardrobe.empty());
  for (const Ref<PetAsset>& piece : wardrobe) driver->Tap(piece->description);
  Do("tap Done");
  Do("expect no-errors");
}

}  // namespace
}  // namespace mirvo

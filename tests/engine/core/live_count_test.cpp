// The count of live tracked things, by which the benchmarks tell that a long run keeps nothing it should let go.
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

class LiveCountTest : public EngineTest {};

TEST_F(LiveCountTest, CountsWhatLivesAndGivesBackWhatIsDestroyed) {
  Object::Top();  // Made when it is first asked for, and kept for the run.
  const int before = Tracked::LiveCount();
  Ref<Object> parent = Object::Create("Parent");
  Object::Create("Child", parent);
  const int made = Tracked::LiveCount() - before;
  EXPECT_GE(made, 2);

  parent->Destroy();
  RunFrames(1);
  EXPECT_EQ(Tracked::LiveCount(), before);

  // The slots that the two left are taken again, and counted again.
  parent = Object::Create("Parent");
  Object::Create("Child", parent);
  EXPECT_EQ(Tracked::LiveCount(), before + made);
}

}  // namespace
}  // namespace mirvo

/*
 * Checks that pooled objects are handed out, parked and reused by the pool, and that the text file
 * helpers cope with files they can't read or write. A small component logs each callback, so a
 * test can compare an object's whole life with an expected list. Its prefabs are written after the
 * engine boots, and the tests run frames or seconds by hand to let delayed and asynchronous work
 * come due.
 */
#include "framework/resources/game_object_manager.h"

#include "engine/application.h"
#include "engine/scene/schema.h"
#include "framework/resources/resource_io_tool.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Manager = GameObjectManager;

class Pebble : public PoolObject {
 public:
  std::vector<std::string> calls;

 private:
  void OnCreate() override { calls.emplace_back("create"); }
  void OnFetch() override { calls.emplace_back("fetch"); }
  void OnRecycle() override { calls.emplace_back("recycle"); }
  void OnObjectDestroy() override { calls.emplace_back("destroy"); }
};

MIRVO_COMPONENT(Pebble);

class GameObjectManagerTest : public EngineTest {
 protected:
  GameObjectManagerTest() {
    engine->Boot("Empty");
    WriteResource("Beach/pebble.xml", "<Pebble/>");
    WriteResource("Beach/shell.xml", R"(<Pebble SetActive="false"/>)");
  }

  static Ref<Pebble> Fetch(std::string_view path = "Beach/pebble") { return Manager::GetPoolObject(path).As<Pebble>(); }
};

TEST_F(GameObjectManagerTest, ObjectsComeBackInTheOrderTheyWereParkedAlsoInAnotherScene) {
  const Ref<Pebble> lost = Fetch(), first = Fetch(), second = Fetch();
  // Neither the changed name nor the other folder in the fetch below matters: the object is still
  // found as "pebble".
  second->object->name += "(Clone)";
  for (const Ref<Pebble>& each : {lost, first, second}) Manager::DestroyPoolObject(each);
  EXPECT_THROW(Manager::DestroyPoolObject(first), std::logic_error);
  EXPECT_FALSE(first->IsLive());
  // Destroyed while parked ahead of the others, so the next fetch has to pass over it and answer
  // `first`.
  lost->object->Destroy();
  Scenes::Load("Empty");
  RunFrames(2);

  EXPECT_EQ(Fetch(), first);
  EXPECT_EQ(Fetch("Elsewhere/pebble"), second);
  EXPECT_FALSE(Manager::IsExist_New("pebble"));
  EXPECT_TRUE(first->IsLive());

  Manager::DestroyPoolObject(first);
  Manager::CleanPool_New();
  EXPECT_THAT(first->calls, ElementsAre("create", "fetch", "recycle", "fetch", "recycle", "destroy"));
  // The destroy callback has already run inside the clean-up, but the reference turns empty only
  // after a frame.
  RunFrames(1);
  EXPECT_FALSE(first);
}

TEST_F(GameObjectManagerTest, AnObjectThatStaysActiveIsParkedOutOfView) {
  const Ref<Pebble> shell = Fetch("Beach/shell");
  Manager::DestroyPoolObject(shell);
  EXPECT_TRUE(shell->IsLive());
  EXPECT_EQ(shell->object->Position(), Manager::s_OutOfRange);
}

TEST_F(GameObjectManagerTest, ADelayedRecycleBelongsToOneUseOfTheObject) {
  const Ref<Pebble> reused = Fetch(), left = Fetch(), destroyed = Fetch();
  for (const Ref<Pebble>& each : {reused, left, destroyed}) Manager::DestroyPoolObject(each, 1);
  // Parked early and fetched again, so the recycle still due at 1 s belongs to its former use and
  // must not park it.
  Manager::DestroyPoolObject(reused);
  ASSERT_EQ(Fetch(), reused);
  destroyed->object->Destroy();
  RunSeconds(0.9);
  EXPECT_FALSE(left->IsParked());
  // 0.9 + 0.2 = 1.1 s, just past the delay.
  RunSeconds(0.2);
  EXPECT_TRUE(left->IsParked());
  EXPECT_FALSE(reused->IsParked());
}

TEST_F(GameObjectManagerTest, AnAsynchronousCreationMakesOneObjectAndABadPathNone) {
  const int roots = Object::Top().ChildCount();
  EXPECT_THROW(Fetch("Beach/nothing"), std::runtime_error);
  EXPECT_THROW(Fetch("UI/Common/Dim"), std::runtime_error);
  EXPECT_EQ(Object::Top().ChildCount(), roots);

  const Ref<Object> parent = Object::Create("Parent");
  Ref<PoolObject> made;
  Manager::CreatePoolObjectAsync("Beach/pebble", Unowned([&](Ref<PoolObject> pooled) { made = pooled; }), parent);
  // Still empty right after the call: the callback comes in a later frame.
  EXPECT_FALSE(made);
  RunFrames(5);
  EXPECT_THAT(parent->Children(), ElementsAre(made->object));
}

using ResourceIOToolTest = EngineTest;

TEST_F(ResourceIOToolTest, AMissingFileIsEmptyAndAFailedWriteIsReported) {
  const std::string path = device.dataFolder + "/notes/today.txt";
  EXPECT_EQ(ResourceIOTool::ReadStringByFile(path), "");
  EXPECT_TRUE(ResourceIOTool::WriteStringByFile(path, "süß"));
  // The parent of this path is the file just written, so no folder can be made there.
  EXPECT_FALSE(ResourceIOTool::WriteStringByFile(path + "/below", "sour"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("File Create Fail! \n")));
  EXPECT_EQ(ResourceIOTool::ReadStringByFile(path), "süß");
}

}  // namespace
}  // namespace mirvo

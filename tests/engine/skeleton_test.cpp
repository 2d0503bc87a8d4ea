/*
 * Loads small skeletons written as XML, plays their clips and compares the hand's drawn bounds
 * with worked-out poses. One listener on both signals collects event names and finished clips in a
 * single list, which shows their order. Further tests cover skins, listeners that change or
 * destroy the figure, and the errors for faulty files.
 */
#include "engine/skeleton/skeleton.h"

#include <glm/common.hpp>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/render/painter.h"
#include "engine/skeleton/skeleton_data.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    // The arm is at (10, 0) and the hand 20 further along it, so the hand rests at (30, 0).
    // Turning the arm by 90 degrees brings it to (10, 20).
    WriteResource("Base.skeleton.xml", R"(<Skeleton folder="Mascot">
      <Bone name="arm" pos="10,0"><Slot name="hand" pos="20,0" sprite="eye"/></Bone>
      <Skin name="big"><Attachment slot="hand" sprite="head"/></Skin>
      <Clip name="lift"><Track bone="arm" rotate="0:0 0.2:90"/><Event name="up" at="0.2"/><Event name="go"/></Clip>
    </Skeleton>)");
    // Clip "late" starts "lift" 0.1 s in and raises the arm by 5. Clip "swap" shows the foot from
    // 0.1 s and nothing from 0.2 s.
    WriteResource("Toy.skeleton.xml", R"(<Skeleton extends="Base">
      <Clip name="late" skin="big"><Include clip="lift" at="0.1"/><Track bone="arm" move="0:0,5"/></Clip>
      <Clip name="swap"><Track slot="hand" sprite="0.1:Mascot/foot 0.2:"/></Clip>
    </Skeleton>)");
    toy->Load("Toy");
    const Unowned note([this](std::string_view name) { notes.emplace_back(name); });
    toy->onEvent.Add(note);
    toy->onComplete.Add(note);
  }

  /// The bounds of what the toy draws, in its own space.
  Rect Drawn() const {
    DrawList list;
    VisibleObject place{};
    place.clip = Rect::Around({0, 0}, {1000, 1000});
    // With a pixel size of 1, the vertices come out in the toy's own units.
    place.opacity = place.pixelSize = 1;
    Painter painter(list, place, {}, Blend::Normal, nullptr);
    toy->Draw(painter);
    if (list.vertices.empty()) return {};
    // Starts from a real vertex; an empty rectangle at the origin would pull the origin into the
    // bounds.
    Rect bounds{list.vertices[0].position, list.vertices[0].position};
    for (const Vertex& vertex : list.vertices) {
      bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
    }
    return bounds;
  }

  void ExpectHand(Vec2 center, Vec2 size) const {
    EXPECT_NEAR(Distance(Drawn().Center(), center), 0, 0.01f);
    EXPECT_NEAR(Distance(Drawn().Size(), size), 0, 0.01f);
  }

  static Vec2 SizeOf(const std::string& part) { return Sprite::Load("Mascot/" + part)->size; }

  Ref<Skeleton> toy = Object::Create("Toy")->Add<Skeleton>();
  std::vector<std::string> notes;
};

TEST_F(SkeletonTest, PosesIncludedClipsAndCrossFades) {
  toy->Play("late");
  RunFrames(6);
  // At 0.1 s the included clip is just starting, so the arm is raised but not yet turned. The head
  // comes from the clip's skin.
  ExpectHand({30, 5}, SizeOf("head"));
  RunFrames(20);
  // The turn ended at 0.3 s: (10, 5) + (0, 20) = (10, 25), with width and height exchanged.
  ExpectHand({10, 25}, {SizeOf("head").y, SizeOf("head").x});
  EXPECT_THAT(notes, ElementsAre("go", "up", "late"));

  toy->Play("swap");
  RunFrames(3);
  // After 0.05 s the cross-fade is halfway: the arm's height is between 5 and 0, and its angle
  // between 90 and 0.
  EXPECT_NEAR(Distance(Drawn().Center(), Vec2(10, 2.5f) + Direction(45) * 20.0f), 0, 0.01f);
  RunFrames(6);
  ExpectHand({30, 0}, SizeOf("foot"));
  // Now 0.25 s into the clip, past the key that empties the slot.
  RunFrames(6);
  EXPECT_TRUE(Drawn().Empty());
  toy->ResetPose();
  ExpectHand({30, 0}, SizeOf("eye"));
}

TEST_F(SkeletonTest, WearsASkinMadeAtRunTime) {
  // A copy, so changing it leaves the loaded skin alone; "big" still shows the head below.
  Skin outfit = *toy->Data().FindSkin("big");
  outfit.Set(*toy->Data().FindSlot("hand"), "hand", {Sprite::Load("Mascot/foot")});
  toy->SetSkin(outfit);
  ExpectHand({30, 0}, SizeOf("foot"));
  toy->SetSkin("big");
  ExpectHand({30, 0}, SizeOf("head"));
}

TEST_F(SkeletonTest, ALongFrameMissesNoEventOfALoop) {
  toy->speed = 5;
  toy->Play("lift", /*loop=*/true);
  // 0.09 s at speed 5 is 0.45 s of a 0.2 s clip: two full rounds and the start of a third, hence
  // the third "go".
  engine->Step(0.09, nullptr);
  EXPECT_THAT(notes, ElementsAre("go", "up", "lift", "go", "up", "lift", "go"));
}

TEST_F(SkeletonTest, AListenerMayPlayAnotherClipOrDestroyTheFigure) {
  // "go" comes at time 0 and switches the clip there, so "up" and the end of "lift" must not be
  // reported, although the step is long enough for both.
  toy->onEvent.Add({toy, [this] { toy->Play("swap"); }});
  toy->onComplete.Add({toy, [this] { toy->object->Destroy(); }});
  toy->Play("lift");
  engine->Step(0.3, nullptr);
  // An unknown clip is reported as an error and leaves the current one playing.
  toy->Play("dance");
  EXPECT_THAT(TakeErrors(), ElementsAre("Toy.skeleton.xml has no clip \"dance\""));
  EXPECT_EQ(toy->CurrentClip(), "swap");
  RunSeconds(1);
  EXPECT_THAT(notes, ElementsAre("go", "swap"));
  EXPECT_FALSE(toy);
}

TEST_F(SkeletonTest, ATemplateChoosesTheFirstClipAndSkin) {
  WriteResource("Good.xml", R"(<Skeleton data="Toy" clip="lift" skin="big"/>)");
  // From here toy is the spawned figure, which ExpectHand then measures.
  toy = Spawn("Good", {})->Get<Skeleton>();
  RunSeconds(0.5);
  ExpectHand({10, 20}, {SizeOf("head").y, SizeOf("head").x});
  WriteResource("Bad.xml", R"(<Skeleton data="Toy" clip="dance"/>)");
  EXPECT_THAT([] { Template::Load("Bad"); }, ThrowsMessage<std::exception>(HasSubstr("no clip \"dance\"")));
}

TEST_F(SkeletonTest, MistakesNameTheirFileAndLine) {
  for (const std::string mistake : {
           R"(<Bone name="arm"/>)",
           R"(<Bone name="leg" position="1,2"/>)",
           R"(<Slot name="hat" sprite="Nowhere/hat"/>)",
           R"(<Clip name="a"><Track bone="leg" rotate="0:0"/></Clip>)",
           R"(<Clip name="a"><Track bone="arm" rotate="1:0 0:5"/></Clip>)",
           R"(<Clip name="a"><Include clip="a"/></Clip>)",
           R"(<Clip name="a" duration="0.1"><Include clip="lift"/></Clip>)",
       }) {
    WriteResource("Bad.skeleton.xml", "<Skeleton extends=\"Base\">\n" + mistake + "</Skeleton>");
    EXPECT_THAT([] { SkeletonData::Load("Bad"); }, ThrowsMessage<std::exception>(HasSubstr("Bad.skeleton.xml:2: ")))
        << mistake;
  }
  WriteResource("Bad.skeleton.xml", R"(<Skeleton extends="Bad"/>)");
  EXPECT_THAT([] { SkeletonData::Load("Bad"); }, ThrowsMessage<std::exception>(HasSubstr("extends itself")));
}

TEST_F(SkeletonTest, EverySkeletonOfTheGameLoads) {
  constexpr std::string_view kSuffix = ".skeleton";
  std::vector<std::string> loaded;
  for (const std::string& path : Resources::List("", ".xml")) {
    if (path.ends_with(kSuffix))
      loaded.push_back(SkeletonData::Load(path.substr(0, path.size() - kSuffix.size())).path);
  }
  // Asking for a known skeleton keeps the test from passing on an empty listing.
  EXPECT_THAT(loaded, ::testing::Contains("Mascot/cat"));
}

}  // namespace
}  // namespace mirvo

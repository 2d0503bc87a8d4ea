/*
 * Builds object trees from XML templates and checks the live result: values, styles, parameters,
 * includes, links, copies, error messages and the resource reading beneath them. The fixture first
 * writes a style sheet and a box template. Most tests then hand XML to Make, which stores it under
 * one fixed path and spawns it. TestDesk holds the links and handlers that TestKnob elements reach
 * through bind and turn.
 */
#include "engine/assets/template.h"

#include "engine/assets/resource_request.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/assets/xml.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

struct TestKnob : Component {
  std::string label;
  int size = 0;
  int steps = 0;
  Action turn;
  Sprite face;
  Template spark;

  void Describe(Schema& schema) override { MIRVO_FIELDS(label, size, steps, turn, face, spark); }
  void Validate() const override {
    // Validate throws a plain standard exception, yet the case steps='-1' expects a ResourceError
    // with file and line, so loading has to wrap it.
    if (steps < 0) throw std::invalid_argument("steps can't be negative");
  }
};
MIRVO_COMPONENT(TestKnob);

struct TestDesk : Component {
  Ref<TestKnob> master;
  std::vector<Ref<TestKnob>> knobs;
  Ref<Object> lamp;
  std::vector<int> turns;
  std::string seenAtAwake;

  void OnTurn(int amount) { turns.push_back(amount); }
  void OnReset() { turns.clear(); }
  // Records what is visible at this moment: the parent in the path and the label of master prove
  // that placing and binding came before Awake.
  void Awake() override { seenAtAwake = object->Path() + (master ? ":" + master->label : ""); }
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(master, knobs, lamp);
    MIRVO_HANDLERS(OnTurn, OnReset);
  }
};
MIRVO_COMPONENT(TestDesk);

class TemplateTest : public EngineTest {
 protected:
  TemplateTest() {
    // The style fine builds on plain and replaces steps 1 with 100. The style loop has to stay on
    // the fourth line, since an expected error names UI/Styles.xml:4.
    WriteResource("UI/Styles.xml", R"(<Styles>
      <Style name="plain" label="plain" steps="1"/>
      <Style name="fine" style="plain" steps="100"/>
      <Style name="loop" style="loop"/>
    </Styles>)");
    // An include that passes no steps keeps the 1 from style plain. The parameter title has no
    // default, so omitting it is an error reported at its own line, the second. Children of an
    // include land in the Slot under Inside, and lid chooses between two objects.
    WriteResource("Kit/Box.xml", R"(<TestKnob label="$title" steps="$steps" style="plain" pos="1,2" bind="$link">
      <Param name="title"/>
      <Param name="steps" default=""/>
      <Param name="link" default=""/>
      <Param name="lid" default="false"/>
      <Object name="${title}Lid" if="$lid"/>
      <Object name="Open" unless="$lid"/>
      <Object name="Inside"><Slot/></Object>
    </TestKnob>)");
  }

  Ref<Object> Make(const std::string& xml, Ref<Object> parent = {}) {
    // Calls share one path, so a test that needs different XML in the same run restarts first or
    // writes another file.
    WriteResource("Test/Thing.xml", xml);
    return Spawn("Test/Thing", parent);
  }
};

TEST_F(TemplateTest, AnInstanceWakesInPlaceWithEverythingBound) {
  // TestKnob.size goes to the component and the bare size to the object, where a single 8 fills
  // both axes. The text $0.99 is not taken for a parameter. One bind may name several links, and
  // knobs fills in document order.
  const Ref<Object> thing = Make(R"(<TestDesk>
      <TestKnob name="A" label="$0.99" TestKnob.size="3" size="8" bind="master knobs" turn="OnTurn:2"/>
      <Object active="false" bind="lamp"><TestKnob bind="knobs" enabled="false"/></Object>
    </TestDesk>)",
                                 Object::Create("Room"));
  const Ref<TestDesk> desk = thing->Get<TestDesk>();
  EXPECT_EQ(desk->seenAtAwake, "Room/Thing:$0.99");
  EXPECT_EQ(desk->master->size, 3);
  EXPECT_EQ(desk->master->object->Size(), Vec2(8, 8));
  EXPECT_FALSE(desk->lamp->IsActive());
  ASSERT_EQ(desk->knobs.size(), 2u);
  EXPECT_FALSE(desk->knobs[1]->IsEnabled());

  const Ref<TestDesk> second = Spawn("Test/Thing")->Get<TestDesk>();
  second->master->turn();
  EXPECT_THAT(second->turns, ElementsAre(2));
  EXPECT_THAT(desk->turns, ElementsAre());
  EXPECT_EQ(Template::Load("Test/Thing").Prototype().Get<TestDesk>()->seenAtAwake, "");
}

TEST_F(TemplateTest, BindsToTheNearestOwnerOrByTypeToAnyRelative) {
  // Aside has no desk above it, so it names the type and gets Outer rather than the deeper Inner.
  // The unnamed knob binds to its nearest desk, Inner, and is called TestKnob after its element.
  const Ref<Object> thing = Make(R"(<Object>
      <TestKnob name="Aside" bind="TestDesk.master" turn="TestDesk.OnTurn:5"/>
      <TestDesk name="Outer"><TestDesk name="Inner"><TestKnob bind="master"/></TestDesk></TestDesk>
    </Object>)");
  const Ref<TestDesk> outer = thing->Child("Outer")->Get<TestDesk>();
  EXPECT_EQ(outer->master->object->name, "Aside");
  EXPECT_EQ(thing->Child("Outer/Inner")->Get<TestDesk>()->master->object->name, "TestKnob");
  outer->master->turn();
  EXPECT_THAT(outer->turns, ElementsAre(5));
}

TEST_F(TemplateTest, PlacesByAnchorsAndMargins) {
  // The parent spans -100 to 100 by -50 to 50. Margins run left, top, right, bottom, so fill
  // covers x from -100 + 10 to 100 - 30 and y from -50 + 40 to 50 - 20, whatever its pivot and
  // size. The bar is centred at 50 - 10 = 40 and is 20 high, hence 30 to 50.
  const Ref<Object> thing = Make(R"(<Object size="200,100">
      <Object name="fill" anchor="fill" margin="10,20,30,40" pivot="0,1" size="5"/>
      <Object name="bar" anchor="top-fill" margin="10" size="0,20" pos="0,-10"/>
      <Object name="corner" anchor="bottom-right" size="10"/>
    </Object>)");
  EXPECT_EQ(thing->Child("fill")->WorldBounds(), (Rect{{-90, -10}, {70, 30}}));
  EXPECT_EQ(thing->Child("bar")->WorldBounds(), (Rect{{-90, 30}, {90, 50}}));
  EXPECT_EQ(thing->Child("corner")->WorldBounds(), (Rect{{95, -55}, {105, -45}}));
}

TEST_F(TemplateTest, IncludesTakeParametersOverridesAndChildren) {
  // The link parameter feeds the bind inside Box and adds to the include's own bind, so one knob
  // is both master and knobs[0]. The include's pos and style replace those of the template.
  const Ref<Object> thing = Make(R"(<TestDesk>
      <Include template="Kit/Box" title="a" link="master" bind="knobs" lid="true" pos="3,4">
        <Include template="Kit/Box" name="Nested" title="b" style="fine" bind="knobs"/>
      </Include>
    </TestDesk>)");
  const Ref<TestDesk> desk = thing->Get<TestDesk>();
  ASSERT_EQ(desk->knobs.size(), 2u);
  EXPECT_EQ(desk->master, desk->knobs[0]);
  EXPECT_EQ(desk->master->label, "a");
  EXPECT_EQ(desk->master->steps, 1);
  EXPECT_EQ(desk->knobs[1]->steps, 100);
  EXPECT_EQ(thing->Child("Box")->anchoredPosition, Vec2(3, 4));
  EXPECT_TRUE(thing->Child("Box/aLid"));
  EXPECT_FALSE(thing->Child("Box/Open"));
  EXPECT_TRUE(thing->Child("Box/Inside/Nested/Open"));
}

TEST_F(TemplateTest, AVariantIsNamedAfterItsOwnFileAndPassesItsSlotOn) {
  // The root of Crate is itself an include, so its Slot hands Cargo on to the Slot of Box. The
  // name comes from the outermost file, Test/Thing.
  WriteResource("Kit/Crate.xml", R"(<Include template="Kit/Box" title="$mark"><Param name="mark"/><Slot/></Include>)");
  const Ref<Object> thing = Make(R"(<Include template="Kit/Crate" mark="x"><Object name="Cargo"/></Include>)");
  EXPECT_EQ(thing->name, "Thing");
  EXPECT_EQ(thing->Get<TestKnob>()->label, "x");
  EXPECT_TRUE(thing->Child("Inside/Cargo"));
}

TEST_F(TemplateTest, KeysGoThroughTheTextLookup) {
  // The lookup knows neither "{0}" nor "{Bye}", but only the latter is an error: a number in
  // braces is not treated as a key.
  const std::string xml = R"(<TestKnob label="{Hello}"><TestKnob label="{0}"/></TestKnob>)";
  EXPECT_EQ(Make(xml)->Get<TestKnob>()->label, "{Hello}");
  Template::SetTextLookup([](std::string_view key) -> std::optional<std::string> {
    return key == "Hello" ? std::optional("Hi") : std::nullopt;
  });
  EXPECT_EQ(Make(xml)->Get<TestKnob>()->label, "Hi");
  WriteResource("Test/Other.xml", R"(<TestKnob label="{Bye}"/>)");
  EXPECT_THAT([] { Spawn("Test/Other"); }, ThrowsMessage<ResourceError>(HasSubstr("Other.xml:1: label: there is no")));
}

TEST_F(TemplateTest, ATemplateMayNameItself) {
  // A template field merely refers to a file, so it may name its own. An Include of the same file
  // would never end and is rejected in the error table.
  const Template spark = Make(R"(<TestKnob spark="Test/Thing"/>)")->Get<TestKnob>()->spark;
  EXPECT_EQ(spark.Instantiate()->Get<TestKnob>()->spark, spark);
}

TEST_F(TemplateTest, AMistakeIsReportedWithItsFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Nonsense/>", "no component \"Nonsense\""},
      {"<Object script='Nonsense'/>", "no component \"Nonsense\""},
      {"<TestKnob colour='red'/>", "colour: no component"},
      {"<TestKnob steps='many'/>", "\"many\" is not a whole number"},
      {"<TestKnob steps='1' steps='2'/>", "given twice"},
      {"<TestKnob steps='-1'/>", "can't be negative"},
      {"<TestKnob face='No/Such'/>", "No/Such"},
      {"<TestKnob spark='No/Such'/>", "no template \"No/Such\""},
      {"<TestKnob bind='slave'/>", "link \"slave\""},
      {"<Object bind='master'/>", "lacks the component"},
      {"<TestKnob turn='OnSpin'/>", "handler \"OnSpin\""},
      {"<TestKnob turn='OnTurn:far'/>", "\"far\" is not a whole number"},
      {"<TestKnob turn='OnReset:1'/>", "takes no argument"},
      {"<TestKnob style='fancy'/>", "no style \"fancy\""},
      {"<TestKnob label='$who'/>", "no parameter \"who\""},
      {"<Object anchor='middle'/>", "the name of an anchor"},
      {"<Include template='No/Such'/>", "no template \"No/Such\""},
      {"<Include template='Test/Thing'/>", "includes itself"},
      {"<Object></Objekt>", "mismatch"},
      {"<TestKnob style='loop'/>", "UI/Styles.xml:4: style \"loop\" is based on itself"},
      {"<Include template='Kit/Box'/>", "Kit/Box.xml:2: the parameter \"title\" needs a value"},
      {"<Include template='Kit/Box' title='' steps='x'/>", "Kit/Box.xml:1: steps: "},
  };
  for (const auto& [line, complaint] : cases) {
    Restart();
    const std::string desk = "<TestDesk>\n\n" + line + "\n</TestDesk>";
    // Runs twice per case, because a failed load has to fail again in the same way and leave
    // nothing under Top.
    const auto make = [&] { Make(desk); };
    EXPECT_THAT(make, ThrowsMessage<ResourceError>(HasSubstr(complaint))) << line;
    EXPECT_THAT(make, ThrowsMessage<ResourceError>(HasSubstr("Test/Thing.xml:3"))) << line;
    EXPECT_EQ(Object::Top().ChildCount(), 0);
  }
}

TEST_F(TemplateTest, ACopyTakesLiveStateAndKeepsOnlyOuterLinks) {
  const Ref<Object> thing = Make(R"(<TestDesk><TestKnob bind="master" turn="OnTurn:1"/></TestDesk>)");
  const Ref<TestDesk> desk = thing->Get<TestDesk>();
  desk->lamp = Object::Create("Outside");
  desk->master->label = "changed";
  thing->rotation = 30;

  // The new parent lies inside the tree being copied, so the copy must not take itself in. Links
  // within the tree move to the copies, while lamp lies outside it and stays shared.
  const Ref<Object> copy = Copy(thing, desk->master->object);
  const Ref<TestDesk> copiedDesk = copy->Get<TestDesk>();
  EXPECT_EQ(copy->rotation, 30);
  EXPECT_EQ(copiedDesk->seenAtAwake, "Thing/TestKnob/Thing:changed");
  EXPECT_EQ(copiedDesk->lamp, desk->lamp);
  EXPECT_EQ(copiedDesk->master->object->Parent(), copy);
  EXPECT_EQ(copiedDesk->master->turn.target, copiedDesk);
  // Here the desk is outside the copied part, so the action keeps its original target.
  EXPECT_EQ(Copy(desk->master->object)->Get<TestKnob>()->turn.target, desk);
}

TEST_F(TemplateTest, ResourcesAreFoundWithoutExtensionAndOnlyInsideTheirFolders) {
  // The three leading bytes are a UTF-8 byte order mark, which must not reach the text.
  WriteResource("Data/Test/table.csv", "\xEF\xBB\xBFid");
  WriteResource("Data/Test/deep/empty.csv", "");
  // Puts a real file one folder up, so that the paths tried below fail by being refused and not
  // for want of a file.
  WriteResource("../secret.txt", "secret");
  EXPECT_EQ(Resources::ReadText("Data/Test/table"), "id");
  EXPECT_EQ(Resources::ReadText("Data/Test/deep/empty"), "");
  EXPECT_THAT(Resources::List("Data/Test", ".csv"), ElementsAre("Data/Test/deep/empty", "Data/Test/table"));
  for (const std::string& path : {std::string("Data/Test"), std::string("../secret"), std::string("Data/../../secret"),
                                  device.dataFolder + "/../secret"}) {
    EXPECT_EQ(Resources::ReadText(path), std::nullopt) << path;
  }
}

TEST_F(TemplateTest, ARequestIsDoneInTheNextFrameWhateverItFinds) {
  WriteResource("Test/Good.xml", "<Object/>");
  WriteResource("Test/Bad.xml", "<Nonsense/>");
  WriteResource("Test/words.txt", "words");
  const ResourceRequest good("Test/Good"), bad("Test/Bad"), words("Test/words"), paper("UI/Common/paper"), none("None");
  EXPECT_FALSE(good.IsDone());
  EXPECT_EQ(good.Result(), Asset());
  RunFrames(1);
  EXPECT_TRUE(none.IsDone());
  EXPECT_EQ(good.Result(), Asset(Template::Find("Test/Good")));
  EXPECT_EQ(words.Result(), Asset("words"));
  EXPECT_EQ(paper.Result(), Asset(Sprite::Load("UI/Common/paper")));
  EXPECT_EQ(none.Result(), Asset());
  EXPECT_EQ(bad.Result(), Asset());
  // Exactly one error is expected: the broken template logs one, while the missing name just ends
  // with an empty result.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Test/Bad.xml:1")));
}

}  // namespace
}  // namespace mirvo

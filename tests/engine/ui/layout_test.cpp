/*
 * Checks where layout groups put their children and how groups that fit their own size settle when
 * nested. Make spawns a group from XML, after which a test updates the layout directly or runs a
 * frame.
 */
#include "engine/ui/layout.h"

#include "engine/assets/template.h"
#include "engine/text/text.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

class LayoutTest : public EngineTest {
 protected:
  Ref<Object> Make(const std::string& xml) {
    const std::string name = "Group" + std::to_string(++made_);
    WriteResource(name + ".xml", xml);
    return Spawn(name, {});
  }

 private:
  int made_ = 0;
};

TEST_F(LayoutTest, PlacesChildren) {
  // Positions are those of the pivots. In the first case the row is 40 + 60 + 40 plus two gaps of
  // 10, so 160 wide from -80; "b" starts at -30 and has its pivot in its lower left corner. Grid
  // cells take the largest width and height, 60 by 40.
  const std::pair<std::string, std::vector<Vec2>> cases[] = {
      {R"(spacing="10")", {{-60, 0}, {-30, -20}, {60, 0}}},
      {R"(direction="Vertical" align="Left" verticalAlign="Top" padding="5,10,0,0")",
       {{-75, 80}, {-95, 30}, {-75, 20}}},
      {R"(align="Right" verticalAlign="Bottom")", {{-20, -90}, {0, -100}, {80, -90}}},
      {R"(direction="Grid" spacing="20,10")", {{-40, 25}, {10, 5}, {-40, -25}}},
  };
  for (const auto& [attributes, expected] : cases) {
    // The inactive child and the IgnoreLayout one take neither room nor a gap.
    const Ref<Object> group = Make(R"(<LayoutGroup size="200,200" )" + attributes + R"(>
      <Object name="a" size="40,20"/> <Object size="9" active="false"/> <IgnoreLayout size="9"/>
      <Object name="b" size="60,40" pivot="0,0" anchor="top"/> <Object name="c" size="40,20"/> </LayoutGroup>)");
    UpdateLayout(*group);
    std::vector<Vec2> places;
    for (const char* name : {"a", "b", "c"}) places.push_back(group->Child(name)->LocalPosition());
    for (std::size_t index = 0; index < places.size(); ++index) {
      EXPECT_FLOAT_EQ(places[index].x, expected[index].x) << attributes << index;
      EXPECT_FLOAT_EQ(places[index].y, expected[index].y) << attributes << index;
    }
  }
}

TEST_F(LayoutTest, NestedFittersSettleInOneFrameAndThenLeaveTheChildrenAlone) {
  const Ref<Object> list = Make(R"(
    <LayoutGroup script="SizeFitter" direction="Vertical" fit="Height" size="300,0" pivot="0.5,1">
      <LayoutGroup name="bubble" script="SizeFitter" padding="10">
        <Text script="SizeFitter" wrap="true" maxWidth="200" fontSize="40" text="Hi"/>
      </LayoutGroup>
      <Object name="last" anchor="fill-x" size="0,50"/>
    </LayoutGroup>)");
  const Ref<Object> last = list->Child("last");
  list->GetInChildren<Text>()->SetText("one two three four");
  RunFrames(1);
  // Two lines of 48, the bubble's padding of 10 above and below, and 50 for the last child. The
  // pivot is at the top, so "last" is centred 25 below the bubble.
  EXPECT_NEAR(list->Size().y, 2 * 48 + 20 + 50, 0.1f);
  EXPECT_LE(list->Child("bubble")->Size().x, 220);
  EXPECT_NEAR(last->LocalPosition().y, -(2 * 48 + 20 + 25), 0.1f);

  // A frame in which nothing relevant changed must not lay out again, so a position set by hand
  // survives. Hiding the bubble does trigger it.
  last->anchoredPosition.y = 999;
  RunFrames(1);
  EXPECT_EQ(last->anchoredPosition.y, 999);

  list->Child("bubble")->SetActive(false);
  RunFrames(1);
  EXPECT_NEAR(last->LocalPosition().y, -25, 0.1f);
}

}  // namespace
}  // namespace mirvo

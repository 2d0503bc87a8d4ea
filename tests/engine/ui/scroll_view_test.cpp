/*
 * Sends simulated presses, slides, taps and wheel turns to scrolling views and checks where the
 * content comes to rest. The scroll tests share a vertical list inside a horizontal pager, so that
 * a gesture has two possible takers. The recycling tests look up rows by their place on the screen
 * and read from NumberedRow what the list told each one. Input takes effect as frames run, so the
 * order of sliding, waiting and releasing decides whether a glide follows.
 */
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "support/pointer_test.h"

namespace mirvo {
namespace {

/// A list that is one large button, on the middle page of a pager.
class ScrollViewTest : public PointerTest {
 protected:
  ScrollViewTest() {
    WriteResource("Pager.xml", R"(<ScrollView size="600,800" axis="Horizontal" inertia="false">
      <Object size="1800,800" bind="content">
        <ScrollView size="600,800">
          <Button size="600,4000" anchor="top" pivot="0.5,1" pressedScale="1" bind="content"/>
        </ScrollView>
      </Object>
    </ScrollView>)");
    // The pager starts on its middle page: its content is 1200 wider than the view, so the offset
    // is 600 and the normalized position 0.5. The search for the list starts at the content
    // because the pager is a ScrollView too.
    pager = Spawn("Pager", canvas)->Get<ScrollView>();
    list = pager->content->GetInChildren<ScrollView>();
    list->content->Get<Button>()->clicked.Add({list, [this] { ++clicks; }});
  }

  void Flick(Vec2 by) {
    Press({0, 0});
    Slide(by, 10);
    Release();
  }

  Ref<ScrollView> pager, list;
  int clicks = 0;
};

TEST_F(ScrollViewTest, ADragGoesToTheViewOfItsAxisAndIsNoClick) {
  std::string phases;
  pager->dragBegan.Add({pager, [&] { phases += "begin "; }});
  pager->dragEnded.Add({pager, [&] { phases += "end"; }});

  // The larger part of the movement is horizontal, so the pager takes all of it: 600 + 300 = 900,
  // and 900 / 1200 = 0.75.
  Flick({-300, 60});
  RunSeconds(1);
  EXPECT_NEAR(pager->NormalizedPosition(), 0.75, 1e-3);
  EXPECT_NEAR(list->Offset(), 0, 0.1);

  Press({-100, 0});
  Slide({40, 200}, 10);
  RunSeconds(0.3);
  Release();
  RunSeconds(1);
  EXPECT_NEAR(list->Offset(), 200, 1) << "a finger that has stopped gives no glide";
  EXPECT_NEAR(pager->NormalizedPosition(), 0.75, 1e-3);
  EXPECT_EQ(phases, "begin end");
  EXPECT_EQ(clicks, 0);

  Press({-100, 0});
  // So short a slide does not become a drag, and the release still counts as a click.
  Slide({3, 6});
  Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ATapStopsAGlideWithoutClicking) {
  Flick({0, 300});
  RunSeconds(0.3);
  const float offset = list->Offset();
  // The finger moved the list by 300; the rest is glide.
  EXPECT_GT(offset, 600);
  Tap({0, 0});
  RunSeconds(1);
  EXPECT_NEAR(list->Offset(), offset, 0.1);
  EXPECT_EQ(clicks, 0);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheEndsGiveAndSpringBack) {
  Press({0, 0});
  Slide({0, -400}, 10);
  // The give depends on how far the finger is past the end, not on the sum of the single steps.
  // Both figures fit 800x / (1600 + x): 400 past gives 160, and after 300 back, 100 past gives 47.
  EXPECT_NEAR(list->Offset(), -160, 1);
  Slide({0, 300}, 3);
  EXPECT_NEAR(list->Offset(), -47, 1);
  RunSeconds(0.3);
  Release();
  RunSeconds(1);
  EXPECT_NEAR(list->Offset(), 0, 0.01);

  list->SetOffset(list->Range() - 400);
  // The drag ends 50 short of the end, so only the glide can carry the list beyond it.
  Flick({0, 350});
  RunFrames(5);
  EXPECT_GT(list->Offset(), list->Range() + 10);
  RunSeconds(1);
  EXPECT_NEAR(list->NormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollViewTest, TheWheelTurnsTheListAsFarAsItsEnd) {
  Input::PostWheel(OnScreen({0, 0}), -2);
  RunSeconds(1);
  EXPECT_NEAR(list->Offset(), 260, 1);
  // Two notches moved the list by 260, or 130 each; nine would reach far past the start, yet the
  // wheel stops there.
  Input::PostWheel(OnScreen({0, 0}), 9);
  RunSeconds(1);
  EXPECT_NEAR(list->Offset(), 0, 1);
  EXPECT_NEAR(pager->NormalizedPosition(), 0.5, 1e-5);
}

TEST_F(ScrollViewTest, ADisabledViewStandsStill) {
  Press({0, 0});
  Slide({-120, 0}, 4);
  pager->SetEnabled(false);
  Slide({-120, 0}, 4);
  Release();
  Flick({-200, 0});
  EXPECT_NEAR(pager->Offset(), 720, 0.1);
}

class NumberedRow : public ListRow {
 public:
  void SetMaxNum(int num) override { last = num; }
  void onUpdateItem(int index, bool isInitScrollView) override {
    item = index;
    atOnce = isInitScrollView;
    ++fills;
  }

  int last = 0, item = 0, fills = 0;
  bool atOnce = false;
};

MIRVO_COMPONENT(NumberedRow);

using RecyclingListTest = PointerTest;

TEST_F(RecyclingListTest, AFewRowsShowWhateverIsInView) {
  WriteResource("Row.xml", R"(<NumberedRow size="600,180"/>)");
  WriteResource("List.xml", R"(<RecyclingList size="600,800" row="Row" rowHeight="200" itemCount="100">
    <Object anchor="top-fill" pivot="0.5,1" bind="content"/>
  </RecyclingList>)");
  const Ref<RecyclingList> list = Spawn("List", canvas)->Get<RecyclingList>();
  // Takes a height above the middle of the view, which reaches from 400 down to -400, and gives
  // the live row there, or none.
  const auto rowAt = [&](float y) -> Ref<NumberedRow> {
    for (const Ref<NumberedRow>& row : list->object->GetAllInChildren<NumberedRow>()) {
      if (row->IsLive() && row->object->WorldBounds().Contains({0, y / kPixelsPerUnit})) return row;
    }
    return {};
  };

  list->ScrollToItem(40);
  list->Refill();
  EXPECT_EQ(rowAt(300)->item, 40);
  EXPECT_EQ(rowAt(300)->last, 99);
  EXPECT_TRUE(rowAt(-300)->atOnce);

  Press({0, 0});
  Slide({0, 500}, 10);
  // The top is now at 40 * 200 + 500 = 8500. The point 20 below it falls in row 42, which was in
  // view all along and is not filled again; the point 780 below falls in row 46, which the
  // scrolling brought in.
  EXPECT_EQ(rowAt(380)->item, 42);
  EXPECT_EQ(rowAt(380)->fills, 1);
  EXPECT_EQ(rowAt(-380)->item, 46);
  EXPECT_FALSE(rowAt(-380)->atOnce);
  Release();

  list->ScrollToItem(99);
  RunFrames(1);
  EXPECT_EQ(rowAt(-300)->item, 99);
  // A view of 800 shows at most five rows of 200, two of them in part.
  EXPECT_EQ(list->content->ChildCount(), 5);

  list->itemCount = 2;
  RunFrames(1);
  EXPECT_EQ(rowAt(100)->item, 1);
  EXPECT_FALSE(rowAt(-100));
}

}  // namespace
}  // namespace mirvo

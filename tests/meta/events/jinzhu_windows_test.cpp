/*
 * Tests the piggy bank in its two windows: the one that shows how full it is and offers it for
 * sale, and the one that breaks it open after a purchase. The first is opened afresh for each
 * amount of gold and read back through its texts, buttons and animation. The second works on a
 * debt: the purchase records the gold as owed, and the window turns its own share of it into gold
 * once, however it ends.
 */
#include "meta/events/jinzhu_windows.h"

#include <functional>

#include "engine/skeleton/skeleton.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

class JinzhuWindowTest : public LoneWindowTest {
 protected:
  /// The piggies of the window that are on show: the hidden model is not one of them.
  static std::vector<Ref<Skeleton>> ShownPiggies(Ref<UIWindowBase> window) {
    std::vector<Ref<Skeleton>> shown;
    // The search also returns inactive skeletons, which is why each one's object is checked before
    // it counts.
    for (const Ref<Skeleton>& piggy : window->object->GetAllInChildren<Skeleton>()) {
      if (piggy->object->IsActive()) shown.push_back(piggy);
    }
    return shown;
  }
};

TEST_F(JinzhuWindowTest, ItIsForSaleFrom4500AndShowsItselfFullAt6000) {
  struct Case {
    int gold;
    bool forSale;
    const char* clip;
    const char* info;
  };
  // Both limits are tested from either side: 4499 can't be bought and 4500 can, while 5999 still
  // stands as before and 6000 changes the clip and the text.
  const Case cases[] = {
      {0, false, "jinzhu_stand", "Win levels to fill"},
      {4499, false, "jinzhu_stand", "Win levels to fill"},
      {4500, true, "jinzhu_stand", "Win levels to fill"},
      {5999, true, "jinzhu_stand", "Win levels to fill"},
      {6000, true, "jinzhu_stand_full", "Your piggy bank is full!"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.gold);
    Do(fmt::format("set Activity JinzhuGold {}", each.gold));
    Open("JinzhuWindow");
    Do(fmt::format("expect text {}/6000", each.gold));
    Do(fmt::format("expect text {}", each.info));
    // The two buttons exclude each other, so each case checks that one is there and the other is
    // not.
    Do(each.forSale ? "expect control BuyJinzhu" : "expect no-control BuyJinzhu");
    Do(each.forSale ? "expect no-control OnClickNotFull" : "expect control OnClickNotFull");
    const auto piggies = ShownPiggies(UIManager::GetUI("JinzhuWindow"));
    ASSERT_EQ(piggies.size(), 1u) << "the copy of the last opening is gone";
    EXPECT_EQ(piggies[0]->CurrentClip(), each.clip) << "after its entrance";
    Do("tap OnClickClose");
    Do("wait 0.5");
  }
}

class JinzhuEndWindowTest : public JinzhuWindowTest {
 protected:
  /// What a purchase of the piggy bank leaves: its gold owed, and the window breaking it open.
  Ref<JinzhuEndWindow> Bought(int gold) {
    // The debt is recorded before the window opens; SetPaidGold then tells the window how much of
    // all that is owed belongs to it.
    User().OwePaidGold(gold);
    const Ref<JinzhuEndWindow> window = UIManager::OpenUIWindow<JinzhuEndWindow>();
    window->SetPaidGold(gold);
    // Long enough for the window to be up, but short of the moment the piggy breaks, so a test can
    // still find the gold unpaid.
    driver->RunSeconds(0.3f);
    return window;
  }
};

TEST_F(JinzhuEndWindowTest, TheGoldIsPaidOnceWhenTheBreakOpenEndsOrAtOnceWhenItIsCutShort) {
  struct Case {
    const char* ending;
    std::function<void()> cut;
  };
  const Case cases[] = {
      {"played through", [] {}},
      {"closed", [] { UIManager::CloseUIWindow("JinzhuEndWindow"); }},
      {"closed with the others, as on a change of scene", [] { UIManager::CloseAllUI(/*isPlayAnim=*/false); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.ending);
    User().SetUserGold(100);
    // Gold of another purchase, still flying, stays owed to its own coins.
    User().OwePaidGold(300);
    const Ref<JinzhuEndWindow> window = Bought(5000);
    EXPECT_EQ(ShownPiggies(window).size(), 1u);
    EXPECT_EQ(User().GetUserGold(), 100) << "nothing before the piggy breaks";
    each.cut();
    // Covers the whole break-open, after which the window closes by itself. In the cut cases it
    // leaves time for a second payment to show up, if there were one.
    driver->RunSeconds(3);
    EXPECT_FALSE(UIManager::IsOpen(window));
    // Of the 5300 owed, 5000 is paid onto the 100 in hand and 300 stays. Paying twice, or paying
    // the whole debt, would break one of these two sums.
    EXPECT_EQ(User().GetUserGold(), 5100);
    EXPECT_EQ(User().GetPaidGoldOwed(), 300);
    // Settles the other purchase, so that the next case starts without a debt.
    User().PayPaidGold(300);
    EXPECT_TRUE(ShownPiggies(window).empty());
  }
}

}  // namespace
}  // namespace mirvo

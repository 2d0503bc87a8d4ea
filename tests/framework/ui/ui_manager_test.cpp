/*
 * Opens, covers and closes windows through UIManager and checks their status, the order of their
 * hooks and the list of open windows. The window classes here are small UIWindowBase types whose
 * layouts the fixture writes as resources before a test opens them. Opening a window pauses the
 * one of the same type below it, and an animated close brings that one back. A closed window may
 * be handed out again, so state in a window object outlives one opening.
 */
#include "framework/ui/ui_manager.h"

#include "engine/application.h"
#include "engine/scene/schema.h"
#include "framework/ui/ui_mask_window.h"
#include "support/pointer_test.h"

namespace mirvo {

class PlainWindow : public UIWindowBase {
 public:
  std::vector<std::string> calls;
  // Lets a test run code inside OnOpen. Left empty, calling it does nothing.
  Callback<> opening;

 private:
  void OnInit() override { calls.emplace_back("init"); }
  void OnShow() override { calls.emplace_back("show"); }
  void OnRefresh() override { calls.emplace_back("refresh"); }
  void OnClose() override { calls.emplace_back("close"); }
  void OnOpen() override {
    calls.emplace_back("open");
    opening();
  }
};

class SlidingWindow : public UIWindowBase {
  Routine EnterAnim(UIAnimCallBack animComplete) override {
    co_await MoveInByLeft("Card", 0.2f);
    animComplete();
  }
  Routine PauserAnim(UIAnimCallBack animComplete) override { return ExitAnim(animComplete); }
  Routine ExitAnim(UIAnimCallBack animComplete) override {
    MoveOutByRigth("Card", 0.2f);
    // The wait outlasts the 0.2 second slide, which is not awaited, so the card is out before the
    // manager hears that the animation is complete.
    co_await Seconds(0.3f);
    animComplete();
  }
};

class NoticeWindow : public UIWindowBase {};

/// Counts to five at every opening, as a window counts out its stars before its buttons act.
class CountingWindow : public UIWindowBase {
 public:
  int counted = 0;

 private:
  void OnOpen() override {
    // The object is reused, so without this reset a second opening would start at 5 and the loop
    // would end at once.
    counted = 0;
    StartRoutine(Count());
  }
  Routine Count() {
    while (counted < 5) {
      co_await Seconds(0.1f);
      ++counted;
    }
  }
};

MIRVO_COMPONENT(PlainWindow);
MIRVO_COMPONENT(SlidingWindow);
MIRVO_COMPONENT(NoticeWindow);
MIRVO_COMPONENT(CountingWindow);

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class UIManagerTest : public PointerTest {
 protected:
  // Where the card's close button lies. The windows written below share one template, so the same
  // point serves them all.
  static constexpr Vec2 kCloseButton{282, 306};

  UIManagerTest() {
    WriteWindow("PlainWindow", R"(outside="OnClickNull")");
    WriteWindow("SlidingWindow", "");
    // The type comes from the resource and not from the class; being a PopUp keeps this window
    // from pausing the others.
    WriteWindow("NoticeWindow", R"(m_UIType="PopUp")");
    WriteWindow("CountingWindow", "");
  }

  void WriteWindow(const std::string& name, const std::string& attributes) {
    WriteResource(fmt::format("UI/{0}/{0}.xml", name), fmt::format(R"(
      <Include template="UI/Common/Window" script="{}" {}>
        <Include template="UI/Common/Panel" name="Card" bind="m_objectList" close="OnClickClose"/>
      </Include>)",
                                                                   name, attributes));
  }

  // Names in the manager's own order, which groups windows by type and is not simply the order of
  // opening.
  static std::vector<std::string> Open() {
    std::vector<std::string> names;
    for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) names.push_back(window->UIName());
    return names;
  }

  void TapAndWait(Vec2 point) {
    Tap(point);
    // Long enough for the enter and exit animations here to end, so the status can be checked
    // straight after.
    RunSeconds(1);
  }
};

TEST_F(UIManagerTest, AWindowIsReusedAcrossScenesAndItsButtonsKeepWorking) {
  const Ref<PlainWindow> window = UIManager::OpenUIWindow<PlainWindow>();
  EXPECT_EQ(window->windowStatus, WindowStatus::Open);
  // Opening a window of this kind that is already open gives back a null reference.
  EXPECT_FALSE(UIManager::OpenUIWindow<PlainWindow>());
  window->AddEventListener(GameEventEnum::GoldChange);
  window->AddEventListener(GameEventEnum::GoldChange);
  GlobalEvent::DispatchEvent(GameEventEnum::GoldChange);
  TapAndWait(kCloseButton);
  GlobalEvent::DispatchEvent(GameEventEnum::GoldChange);
  // Just one refresh is listed, although the listener was added twice and the event sent twice,
  // the second time after the close.
  EXPECT_THAT(window->calls, ElementsAre("init", "open", "show", "refresh", "close"));
  EXPECT_FALSE(UIManager::IsHasUIShowing());

  Scenes::Load("Empty");
  RunFrames(2);
  // The middle point lies outside the card, where the `outside` handler closes the window. The tap
  // at the centre before it hits the card and must close nothing.
  for (const Vec2& way : {kCloseButton, Vec2{0, -600}, kCloseButton}) {
    EXPECT_EQ(UIManager::OpenUIWindow<PlainWindow>(), window);
    TapAndWait({0, 0});
    EXPECT_TRUE(UIManager::IsHasUIShowing());
    TapAndWait(way);
    EXPECT_THAT(Open(), IsEmpty());
  }
}

TEST_F(UIManagerTest, OnlyAWindowOfTheSameTypePausesAndOnlyAnAnimatedCloseRestores) {
  const Ref<PlainWindow> lower = UIManager::OpenUIWindow<PlainWindow>();
  UIManager::OpenUIWindow<NoticeWindow>();
  EXPECT_EQ(lower->windowStatus, WindowStatus::Open);
  UIManager::OpenUIWindow<UIMaskWindow>();
  EXPECT_EQ(lower->windowStatus, WindowStatus::Pause);
  // The notice was opened before the mask but is listed after it, because pop-ups come after
  // normal windows. The count below leaves it out.
  EXPECT_THAT(Open(), ElementsAre("PlainWindow", "UIMaskWindow", "NoticeWindow"));
  EXPECT_EQ(UIManager::GetNormalUICount(), 2);

  TapAndWait(kCloseButton);
  // The first tap closes the notice. This one falls on the mask, which keeps it from the paused
  // window's close button beneath.
  TapAndWait(kCloseButton);
  EXPECT_THAT(Open(), ElementsAre("PlainWindow", "UIMaskWindow"));
  // The mask is on top, so this call does nothing; the next one closes the mask and restores the
  // window below.
  UIManager::CloseIfOnTop<PlainWindow>();
  UIManager::CloseIfOnTop<UIMaskWindow>();
  EXPECT_TRUE(lower->IsLive());
  EXPECT_EQ(lower->windowStatus, WindowStatus::Open);

  UIManager::OpenUIWindow<UIMaskWindow>();
  UIManager::CloseUIWindow<UIMaskWindow>(false);
  EXPECT_EQ(lower->windowStatus, WindowStatus::Pause);
  // The lower window is still paused, and a paused window does not count as showing.
  EXPECT_FALSE(UIManager::IsHasUIShowing());
}

TEST_F(UIManagerTest, CopiesOfOneNameHaveTheirOwnIdsAndAllClose) {
  const Ref<NoticeWindow> first = UIManager::OpenUIWindow<NoticeWindow>();
  const Ref<NoticeWindow> second = UIManager::OpenUIWindow<NoticeWindow>();
  EXPECT_EQ(first->UIEventKey(), "NoticeWindow0");
  EXPECT_EQ(second->UIEventKey(), "NoticeWindow1");
  UIManager::CloseAllUI(true);
  EXPECT_THAT(Open(), IsEmpty());
  EXPECT_FALSE(first->IsLive() || second->IsLive());

  // Closing a particular window that is already closed is an error, as is asking for the last
  // window of type GameUI or opening a name that has no resource. The last two calls are
  // different: closing by class or by type when none is open does nothing.
  EXPECT_THROW(UIManager::CloseUIWindow(first), std::logic_error);
  EXPECT_THROW(UIManager::CloseLastUI(UIType::GameUI), std::invalid_argument);
  EXPECT_THROW(UIManager::OpenUIWindow("NoSuchWindow"), std::runtime_error);
  UIManager::CloseUIWindow<NoticeWindow>();
  UIManager::CloseLastUI(UIType::PopUp);
}

TEST_F(UIManagerTest, AnAsynchronousOpenCallsBackAfterTheEnterAnimation) {
  Ref<SlidingWindow> opened;
  UIManager::OpenUIAsync<SlidingWindow>(Unowned([&](Ref<SlidingWindow> window) { opened = window; }));
  // Nothing is open yet when the call returns. The window is listed within two frames, but the
  // callback waits for the 0.2 second enter animation.
  EXPECT_THAT(Open(), IsEmpty());
  RunFrames(2);
  EXPECT_THAT(Open(), ElementsAre("SlidingWindow"));
  EXPECT_FALSE(opened);
  RunSeconds(1);
  EXPECT_EQ(opened->windowStatus, WindowStatus::Open);

  UIManager::CloseLastUI();
  // The window is already closing, so the second call must neither fail nor close it twice. It
  // still counts as open until the exit animation completes.
  UIManager::CloseLastUI();
  EXPECT_EQ(opened->windowStatus, WindowStatus::CloseAnim);
  EXPECT_EQ(UIManager::GetNormalUICount(), 1);
  RunSeconds(1);
  EXPECT_EQ(UIManager::GetNormalUICount(), 0);
}

TEST_F(UIManagerTest, ASlowWindowComesBackWheneverItIsCoveredAndUncovered) {
  // At 0.1 seconds the mask arrives in the middle of the 0.2 second slide in; the later times come
  // after it. Covering for 0.1 seconds likewise ends before the 0.3 second pause animation does,
  // while 1 second outlasts it. All six pairs must end with an open window that can be closed by
  // its button.
  for (const float beforeCover : {0.1f, 0.45f, 1.0f}) {
    for (const float covered : {0.1f, 1.0f}) {
      SCOPED_TRACE(fmt::format("covered after {} s for {} s", beforeCover, covered));
      const Ref<SlidingWindow> window = UIManager::OpenUIWindow<SlidingWindow>();
      RunSeconds(beforeCover);
      UIManager::OpenUIWindow<UIMaskWindow>();
      RunSeconds(covered);
      UIManager::CloseLastUI();
      RunSeconds(1);
      EXPECT_EQ(window->windowStatus, WindowStatus::Open);
      TapAndWait(kCloseButton);
      ASSERT_THAT(Open(), IsEmpty());
    }
  }
}

TEST_F(UIManagerTest, AWindowFinishesWhatItBeganWhilePausedAndStopsItAsItCloses) {
  const Ref<CountingWindow> window = UIManager::OpenUIWindow<CountingWindow>();
  // Ticks come every 0.1 seconds, so just one has passed.
  RunSeconds(0.15);
  ASSERT_EQ(window->counted, 1);
  UIManager::OpenUIWindow<UIMaskWindow>();
  RunSeconds(0.25);
  EXPECT_EQ(window->windowStatus, WindowStatus::Pause);
  EXPECT_FALSE(window->IsLive());
  RunSeconds(1);
  EXPECT_EQ(window->counted, 5) << "the count went on while the window was hidden";
  UIManager::CloseLastUI();
  RunSeconds(0.5);
  EXPECT_EQ(window->windowStatus, WindowStatus::Open);

  // Closed with animation, closed at once, and closed while paused: the count stops with the window.
  for (const bool covered : {false, true}) {
    for (const bool animated : {true, false}) {
      SCOPED_TRACE(fmt::format("covered {}, animated {}", covered, animated));
      UIManager::CloseAllUI();
      // The very same object must come back, as the checks below read `counted` through the old
      // reference.
      ASSERT_EQ(UIManager::OpenUIWindow<CountingWindow>(), window);
      RunSeconds(0.15);
      if (covered) UIManager::OpenUIWindow<UIMaskWindow>();
      UIManager::CloseUIWindow(window, animated);
      RunSeconds(1);
      // The count stood at 1 when the window closed. Had the routine survived, the extra second
      // would have carried it to 5.
      EXPECT_EQ(window->counted, 1);
    }
  }
}

TEST_F(UIManagerTest, FailingOrHastyCodeLeavesNoWindowStanding) {
  const Ref<PlainWindow> window = UIManager::OpenUIWindow<PlainWindow>();
  // A callback that throws is logged, and the window is closed all the same.
  UIManager::CloseUIWindow(window, true, [] { throw std::runtime_error("callback"); });
  EXPECT_FALSE(window->IsLive());

  window->opening = [] { throw std::runtime_error("hook"); };
  UIManager::OpenUIWindow<PlainWindow>();
  // A throwing OnOpen does not stop the opening: the error is logged under the window's name and
  // the window still ends up open.
  EXPECT_EQ(window->windowStatus, WindowStatus::Open);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("callback"), HasSubstr("PlainWindow OnOpen Exception: hook")));
  window->OnClickClose();

  // The window now closes itself from inside its own OnOpen, before OpenUIWindow has returned, and
  // must not be left standing.
  window->opening = {window, &PlainWindow::OnClickClose};
  UIManager::OpenUIWindow<PlainWindow>();
  EXPECT_FALSE(window->IsLive());
}

}  // namespace
}  // namespace mirvo

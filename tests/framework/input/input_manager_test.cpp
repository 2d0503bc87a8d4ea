/*
 * Checks that clicks, drags and scrolls on the interface are turned into events with a text key,
 * which reach the handlers of that key and the global listener. The fixture collects the keys from
 * the global listener in order. A key joins window, component, parameter and event type with dots,
 * so an empty parameter leaves two dots in a row.
 */
#include "framework/input/input_ui_event_proxy.h"
#include "support/pointer_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

class InputManagerTest : public PointerTest {
 protected:
  InputManagerTest() {
    InputManager::OnEventDispatch().Add(
        Unowned([this](const std::string& key, const IInputEventBase&) { keys.push_back(key); }));
  }

  std::vector<std::string> keys;
};

TEST_F(InputManagerTest, AButtonReportsWhileItsListenerIsAddedEvenIfThatFails) {
  const InputButtonClickRegisterInfo record =
      InputUIEventProxy::GetOnClickListener(Box(canvas, {0, 0}, {100, 100})->Add<Button>(), "MainWindow", "Button_Play",
                                            "", [] { throw std::runtime_error("heard"); });
  record.AddListener();
  Tap({0, 0});
  record.RemoveListener();
  Tap({0, 0});
  // The first tap is reported although its listener throws; the second comes after the removal and
  // leaves neither a report nor an error.
  EXPECT_THAT(keys, ElementsAre("MainWindow.Button_Play..Click"));
  EXPECT_THAT(TakeErrors(), ElementsAre("heard"));
}

TEST_F(InputManagerTest, ADragIsReportedInItsThreePhases) {
  InputUIEventProxy::ReportDrags(Box(canvas, {0, 0}, {100, 100})->Add<DragAcceptor>(), "Map", "Road");
  Press({0, 0});
  // Moves in a single step, which gives exactly one Drag event.
  Slide({50, 0});
  Release();
  EXPECT_THAT(keys, ElementsAre("Map.Road..BeginDrag", "Map.Road..Drag", "Map.Road..EndDrag"));
}

TEST_F(InputManagerTest, ADispatcherIsFoundByNameAndTakesHandlersOfAnyEvent) {
  std::vector<std::string> heard;
  const InputEventHandle<IInputEventBase> handle =
      Unowned([&](const IInputEventBase& event) { heard.push_back(event.Serialize()); });
  const InputUIOnScrollEvent scroll("Shop", "List", {1, 2});
  IInputDispatcher& dispatcher = InputManager::GetDispatcher("InputUIOnScrollEvent");

  // Removing a handler that was never added is an error, not a silent no-op.
  EXPECT_THROW(dispatcher.RemoveListener(scroll.EventKey(), handle), std::invalid_argument);
  dispatcher.AddListener(InputUIOnScrollEvent::GetEventKey("Shop", "List"), handle);
  InputManager::Dispatch(scroll);
  dispatcher.RemoveListener(scroll.EventKey(), handle);
  InputManager::Dispatch(scroll);
  // One entry for two dispatches: the handler was added under the static key and removed under the
  // event's own, so both must be equal.
  EXPECT_THAT(heard, ElementsAre(R"({"m_t":0,"m_name":"Shop","m_compName":"List","m_type":"Scroll","m_pram":"",)"
                                 R"("m_pos":{"x":1,"y":2}})"));
}

}  // namespace
}  // namespace mirvo

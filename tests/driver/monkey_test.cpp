#include "driver/monkey.h"

#include "engine/scene/schema.h"
#include "hub/windows/shop_loading_window.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

/// Logs an error a second after it starts, whatever the player does.
struct LateError : Component {
  int frames = 0;
  void Update() override {
    if (++frames == 60) Logger::Error("Out of candy");
  }
  void Describe(Schema&) override {}
};

MIRVO_COMPONENT(LateError);

class MonkeyTest : public LoneWindowTest {};

TEST_F(MonkeyTest, BacksOutOfWindowsAndNamesOneThatNothingLeaves) {
  // The back key closes the settings; the gift code window above them closes by its button too.
  Open("SettingWindow");
  Open("GiftCodeUIWindow");
  ASSERT_THAT(OpenWindows(), ElementsAre("SettingWindow", "GiftCodeUIWindow"));
  LeaveToScene(*driver);
  EXPECT_THAT(OpenWindows(), IsEmpty());

  // A busy window that no answer will close: it has no control, and the back key passes it by.
  UIManager::OpenUIWindow<ShopLoadingWindow>();
  driver->RunSeconds(1);
  EXPECT_THAT([&] { LeaveToScene(*driver); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("can't leave Empty with ShopLoadingWindow"),
                                                      HasSubstr("key back on"), HasSubstr("the controls: none"))));
}

TEST_F(MonkeyTest, AnErrorFailsTheMoveThatLoggedIt) {
  Object::Create("Grumbler")->Add<LateError>();
  EXPECT_THAT([&] { RunMonkey(*driver, 1000); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("At move "), HasSubstr("it logged: Out of candy"))));
  TakeErrors();
}

}  // namespace
}  // namespace mirvo

// The fixture of tests that work one window by taps, in an empty scene and on a new player's profile.
#pragma once

#include "driver/screen.h"
#include "framework/ui/ui_manager.h"
#include "profile/user_data.h"
#include "support/driver_test.h"

namespace mirvo {

class LoneWindowTest : public DriverTest {
 protected:
  LoneWindowTest() { Start("Empty"); }

  static UserData& User() { return *UserData::Instance; }

  void Open(std::string_view window) {
    UIManager::OpenUIWindow(window);
    driver->RunSeconds(1);
  }
};

}  // namespace mirvo

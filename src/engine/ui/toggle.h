// A button that is on or off, and shows one of two looks. Of the toggles below one `ToggleGroup` only one is on.
#pragma once

#include "engine/ui/button.h"

namespace mirvo {

class Toggle : public Button {
 public:
  /// Either may be missing.
  Ref<Object> onLook, offLook;
  /// Takes the new state, whenever a tap changes it.
  Action change;
  Signal<bool> changed;

  bool IsOn() const { return isOn_; }

  std::optional<std::string> ControlHandler() const override;
  void Describe(Schema& schema) override;

 protected:
  void Awake() override { ShowLook(); }
  void Fire() override;

 private:
  void Switch(bool on, bool report);
  void ShowLook();

  bool isOn_ = false;
};

/// Switching one of its toggles on switches the others off, and a tap does not switch the chosen one off.
class ToggleGroup final : public Component {};

}  // namespace mirvo

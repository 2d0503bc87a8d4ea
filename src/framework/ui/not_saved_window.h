// Says that what the player just did can't be saved, why, and what waits for it. It stays until the player closes it,
// so that a refused save is never only a toast that has gone by the time the player looks, and it leaves the player
// where the action can be tried again at once.
#pragma once

#include <system_error>

#include "framework/language/game_text.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class NotSavedWindow final : public UIWindowBase {
 public:
  /// Opens, or takes the place of what an open one says: `why` the save was refused, and `then` what the player can do
  /// about it. With `retry` its button tries again with that; without, the button closes it.
  static void Tell(GameTextKey why, GameTextKey then, Callback<> retry = {});
  /// The same for the save that threw `refusal`.
  static void Tell(const std::system_error& refusal, GameTextKey then, Callback<> retry = {});
  /// Whether one is open: the refusals of saves meanwhile need no toast of their own over it.
  static bool IsShown();
  /// The one place where an action whose save was refused ends (`GuardedAction`): the window says why, and Try Again
  /// runs the action once more. Set at the start of every run.
  static void HearRefusedActions();

  void Describe(Schema& schema) override;

 private:
  /// Without a word of what was refused, as when a tool opens it by name.
  void OnOpen() override;
  void Say(GameTextKey why, GameTextKey then, Callback<> retry);
  void OnClickTryAgain();

  Ref<Text> reason, hint;
  /// The button that closes the window, and the one that tries again in its place.
  Ref<Object> okButton, tryAgainButton;
  Callback<> retry_;
};

}  // namespace mirvo

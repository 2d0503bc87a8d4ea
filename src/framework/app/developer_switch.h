// Lets the developers show their hidden buttons in a release build, from a server on their own network.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

/// On a device set to Chinese, asks the endpoints of the settings, and shows `buttons` when one answers "open".
void ShowIfSwitchedOn(Component& owner, Ref<Object> buttons);

}  // namespace mirvo

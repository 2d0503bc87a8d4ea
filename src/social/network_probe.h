// The check that the team page and the team actions make before they reach the cloud: a fetch of a public page, of
// which only whether it answered counts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace mirvo {

/// Sets `through` when the page named by the setting `settingKey` answers. An empty address passes, so that the game
/// works without one.
Routine ProbeGetsThrough(std::string settingKey, std::shared_ptr<bool> through);
/// The probe before a team action, behind the busy window (opened when no window is on the top-bar layer): `action`
/// runs only when the page answers, and `closeAfter` seconds later every window closes; without an answer every
/// window closes at once, the pages show that there is no connection, and then `unreachable` runs.
Routine CheckNetworkThen(std::string settingKey, std::function<void()> action, float closeAfter,
                         std::function<void()> unreachable = {});
/// Runs a team action's probe on the hub itself rather than on the view that asked for it, so that a player who turns
/// to another tab or closes the panel while the probe waits still has the action sent, or sees that it failed.
void StartOnHub(Routine probe);
/// The team and leaderboard pages show that there is no connection.
void ShowNoConnection();
/// Closes the busy window when it is the top one of its layer.
void CloseBusyWindow();
/// The busy window goes with its animation, and every other window at once.
void CloseEveryWindow();

}  // namespace mirvo

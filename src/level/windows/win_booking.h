// What a won level changes in the profile, and the analytics events that go with it.
#pragma once

namespace mirvo {

/// Gives the life back, advances the level, the stage or the difficult level, and records the win.
void BookWin();

/// For the first levels, reports that the player went on from the win window.
void ReportWinFunnel();

}  // namespace mirvo

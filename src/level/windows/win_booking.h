// What a won level changes in the profile, and the analytics events that go with it.
#pragma once

#include <functional>

namespace mirvo {

class UserData;

/// Gives the life back, advances the level, the stage or the difficult level, and records the win with what the level
/// removed and the gift of a booster that passing it unlocks, and with what the hub's arrival shows flying owed: all in
/// one save, with what `alsoBooked` saves.
void BookWin(const std::function<void()>& alsoBooked = {});
/// Owes what the hub's arrival shows of a level won with that many stars: the stars, the streak's step and the
/// limited-time chest's key, while it collects them.
void OweArrival(UserData& player, int stars);
/// Owes stars to the star chest, and to the piggy bank while it has room: those of a win, or more that a video gave.
void OweMoreStars(UserData& player, int stars);

/// For the first levels, reports that the player went on from the win window.
void ReportWinFunnel();

}  // namespace mirvo

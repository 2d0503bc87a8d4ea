// A help that the player gives to a team-mate's request for lives. The helper's id among the request's helpers, the
// month's counts of the helper and of the team and a mark of the help under the helper are one transaction, so that a
// help stands with both its counts or not at all, wherever the player is when the answer comes. The helper's gold is
// owed on the device in the save that learns that the help stood, and flies from there.
//
// A help that has been sent and not yet answered is kept on the device, so that where the game stops before its answer
// comes, the next start looks for the help's mark and pays the gold then, once, also where the request has gone since.
#pragma once

#include <string>

namespace mirvo {

/// Main thread, in the tap of Help. Keeps the help on the device, then, once the probe gets through, sends it; nothing
/// while a help of this run on that request awaits its answer. A help whose answer was lost is sent again as it is
/// kept, and settled once. The transaction itself refuses a second help of one player on a request. A save that the
/// disk refuses throws, and nothing is sent. A help that did not stand, as far as its mark shows, is told.
void GiveHelp(const std::string& teamId, const std::string& messageId, const std::string& uid);
/// Whether this device has sent a help on the request that is not settled yet.
bool IsHelpUnderWay(const std::string& messageId);
/// Whether a help of this run on the request is on its way and its answer has not come: the button waits for it.
bool IsHelpAwaitingAnswer(const std::string& messageId);
/// Main thread, once the database can be used: settles each help that an earlier run sent and never heard the answer
/// of, by the help's mark, or, for a help of an older game, which left none, by whether the request lists the helper.
void SettleHelpsLeftUnderWay();

}  // namespace mirvo

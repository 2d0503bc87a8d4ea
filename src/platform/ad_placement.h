// Where in the game an advertisement is shown, which decides its reward, and which network showed it.
#pragma once

#include "engine/core/enum.h"

namespace mirvo {

/// "adswindows2_3" is the second video of the free-rewards window, with the third reward table.
MIRVO_ENUM(EMAdLocaltion, signday, freelife, playgamebooster, rePlaygamebooster, buymoves, winfreestars, winpropprop1,
           winpropprop2, winpropprop3, winpropprop4, winpropprop5, winpropprop6, winproppropcoins1, winproppropcoins2,
           winproppropcoins3, winproppropcoins4, winpropproplife, adswindows1_1, adswindows1_2, adswindows1_3,
           adswindows2_1, adswindows2_2, adswindows2_3, adswindows3_1, adswindows3_2, adswindows3_3, gameads, chest1,
           chest2, InterstitialWin, InterstitialFail, InterstitialQuit, none);

MIRVO_ENUM(EMADPlatform, direct, mediation, none);

}  // namespace mirvo

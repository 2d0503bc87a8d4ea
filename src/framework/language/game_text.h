// The game's own texts that the code shows: the rows of the module texts "default" beside those of the English table.
// A translation is another table of the same rows, so no code changes with the language.
#pragma once

#include <string>

#include "framework/language/language_manager.h"

namespace mirvo {

/// The ids of the rows. Templates name their texts themselves, as `{default/Id}`.
MIRVO_ENUM(GameTextKey, title, level, Common_Claim, TreasureChestWindow_Open, Ads_noNetwork, Ads_loading,
           Ads_loadFailed, Archive_lastSync, Chest_reachLevel, Friends_logIn, GiftCode_wait, GiftCode_invalid,
           GiftCode_empty, GiftCode_notStandard, GiftCode_tooLong, Goal_1, Goal_2, Goal_3, Goal_4, Goal_5, Goal_6,
           Goal_7, Goal_8, Jinzhu_notFull, Leaderboard_you, Leaderboard_friend, Level_notLoaded, Lives_full, Notify_1,
           Notify_2, Notify_3, Notify_4, Notify_5, Notify_6, Notify_7, Notify_8, Offer_timeLeft, Records_deviceFull,
           Records_folderLocked, Records_notSaved, Records_progressWaits, Records_unreadable, Records_tryAgain,
           Records_checkDevice, Records_waitAMoment, Records_restart, Records_purchaseWaits, Records_notBought,
           Records_noPurchases, Records_playOn, Records_notKept, Shop_sale, Shop_mostPopular, Shop_bestValue, Stage,
           Stage_number, BuyMove_offer1, BuyMove_offer2, BuyMove_offer3, Buy3Rewarded1Window_Go, Jinzhu_empty,
           Setting_logOut, Setting_connect, Setting_signOut, Setting_signIn, Mail_subject, Mail_body, Mail_version,
           Mail_device, Puzzle_levels, Team_open, Team_close, Team_closed, Team_full, Team_levelTooHigh,
           Team_nameLength, Team_symbol, Team_invalidName, Team_invalidDescription, Team_noDescription, Team_online,
           Team_kick, Team_joined, Team_left, Team_createFailed, Team_joinFailed, Team_moveFailed, Team_leaveFailed,
           Team_askFailed, Team_kickFailed, Team_helpFailed);

/// The text of a row, with its own "\n" as a line break and "{0}", "{1}" and so on replaced by the parameters.
std::string GameText(GameTextKey key, const LanguageManager::Parameters& parameters = {});

}  // namespace mirvo

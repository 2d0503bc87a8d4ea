// The analytics events, which the service receives by their members' names, and the short way to send one:
// `Report(Firebase_EventName::WinLevel, level)`.
#pragma once

#include "engine/core/enum.h"

namespace mirvo {

// Renaming a member changes what is sent, and `ReportOnce` looks up its flag by the same name, so
// an install that had reported the event under the old name would count as new.
// `AndroidManager::Start` sends the five from `UserOpen_New` to `LoadingEnd_Newuser` in one loop
// under one stored flag, so they come together, however long loading took. A sale sends
// `IAP_Event` and then the row's own member from `kRowEvents`: a first purchase of row `gold2`
// with no `LevelScene` present gives `IAP_Event`, `Level_firstpay`, `Level_pay` and `IAP_gold_2`,
// in that order.
MIRVO_ENUM(Firebase_EventName,
           // Milestones, levels, windows and the first run.
           IAP_Event, InterAds_Event, RewardAds_Event, completelevel1_Event, completelevel15_Event, Launch,
           Completelevel20, Completelevel25, Completelevel30, Completelevel35, Completelevel40, Completelevel50,
           StartLevel, LoseLevel, WinLevel, ReviveLevel, Level_pay, Level_firstpay, FB_clicklink, Board_FB_Bind,
           Setting_FB_Bind, CoinsShop_open, LivesShop_open, DailySignIn_open, DailySignIn_claim, UserOpen_New,
           UserSignUp_New, UserLogin_New, LoadingStart_Newuser, LoadingEnd_Newuser, agree_privacy_policy,
           // The steps of a new player's way.
           New_1_Finish, New_2_Finish, New_3_Finish, New_4_Finish, New_5_Finish, New_6_Finish, New_7_Finish,
           New_8_Finish, New_9_Finish, New_10_Finish, New_11_Finish, New_12_Finish, New_13_Finish, New_14_Finish,
           New_15_Finish, New_16_Finish, New_17_Finish, New_18_Finish, New_19_Finish, New_20_Finish, New_21_Finish,
           New_22_Finish, New_23_Finish, New_24_Finish, New_25_Finish, New_26_Finish, New_27_Finish, New_28_Finish,
           New_29_Finish, New_30_Finish, New_31_Finish, New_32_Finish, New_33_Finish, New_34_Finish, New_35_Finish,
           New_36_Finish, New_37_Finish, New_38_Finish, New_39_Finish, New_40_Finish, New_41_Finish, New_42_Finish,
           New_43_Finish, New_44_Finish, New_45_Finish, New_46_Finish, New_47_Finish, New_48_Finish, New_49_Finish,
           New_50_Finish, New_51_Finish, New_52_Finish, New_53_Finish, New_54_Finish, New_55_Finish, New_56_Finish,
           New_57_Finish, New_58_Finish, New_59_Finish, New_60_Finish, New_61_Finish, New_62_Finish, New_63_Finish,
           New_64_Finish, New_65_Finish, New_66_Finish, New_67_Finish,
           // Advertisements.
           Ad_Inter_LvFail_Show, Ad_Inter_LvWin_Show, Ad_Inter_LvQuite_Show, Ad_Reward_ClickTotal,
           Ad_Reward_LoadingTotal, Ad_Reward_SignIn1_Click, Ad_Reward_SignIn1_Show, Ad_Reward_SignIn1_Finish,
           Ad_Reward_SignIn2_Click, Ad_Reward_SignIn2_Show, Ad_Reward_SignIn2_Finish, Ad_Reward_SignIn3_Click,
           Ad_Reward_SignIn3_Show, Ad_Reward_SignIn3_Finish, Ad_Reward_SignIn4_Click, Ad_Reward_SignIn4_Show,
           Ad_Reward_SignIn4_Finish, Ad_Reward_SignIn5_Click, Ad_Reward_SignIn5_Show, Ad_Reward_SignIn5_Finish,
           Ad_Reward_SignIn6_Click, Ad_Reward_SignIn6_Show, Ad_Reward_SignIn6_Finish, Ad_Reward_SignIn7_Click,
           Ad_Reward_SignIn7_Show, Ad_Reward_SignIn7_Finish, Ad_Reward_Giftlive_Click, Ad_Reward_Giftlive_Show,
           Ad_Reward_Giftlive_Finish, Ad_Reward_StartLv_Click, Ad_Reward_StartLv_Show, Ad_Reward_StartLv_Finish,
           Ad_Reward_RestartLv_Click, Ad_Reward_RestartLv_Show, Ad_Reward_RestartLv_Finish, Ad_Reward_LvGift_Click,
           Ad_Reward_LvGift_Show, Ad_Reward_LvGift_Finish, Ad_Reward_FreeMoves_Click, Ad_Reward_FreeMoves_Show,
           Ad_Reward_FreeMoves_Finish, Ad_Reward_FinishLv_Click, Ad_Reward_FinishLv_Show, Ad_Reward_FinishLv_Finish,
           Ad_Reward_StarChest_Click, Ad_Reward_StarChest_Show, Ad_Reward_StarChest_Finish, Ad_Reward_LvChest_Click,
           Ad_Reward_LvChest_Show, Ad_Reward_LvChest_Finish, Ad_Reward_FreeRewards1_Click, Ad_Reward_FreeRewards1_Show,
           Ad_Reward_FreeRewards1_Finish, Ad_Reward_FreeRewards2_Click, Ad_Reward_FreeRewards2_Show,
           Ad_Reward_FreeRewards2_Finish, Ad_Reward_FreeRewards3_Click, Ad_Reward_FreeRewards3_Show,
           Ad_Reward_FreeRewards3_Finish,
           // Offers and purchases.
           GiftRush_Show, GiftRush_Go, GiftRush_Claim, GiftRush_Progress, FirstPurchase_Click, SpecialOffer_Click,
           IAP_gold_1, IAP_gold_2, IAP_gold_3, IAP_gold_4, IAP_gold_5, IAP_gold_6, IAP_starter_pack, IAP_pro_pack,
           IAP_master_pack, IAP_super_pack, IAP_mega_pack, IAP_legendary_pack, IAP_limited_pack, IAP_piggybank,
           IAP_SpecialOffer, IAP_hotsale, IAP_1stPurchase,
           // Days of return, videos in a day, and consent to tracking.
           OpenDay_1, OpenDay_2, OpenDay_3, OpenDay_4, OpenDay_5, OpenDay_6, OpenDay_7, OpenDay_14, Reward3, Reward5,
           Reward7, ATT_Show, ATT_NotToTrack, ATT_AllowTracking, None);

// The overload decides whether a value goes along: this one sends the bare event, and zero is
// still a value to the other, so `Report(event, 0)` sends "0". Neither remembers what it sent; a
// caller that wants an event once uses `ReportOnce`, or keeps a flag of its own as
// `AndroidManager::Start` does for `Launch`. `ReportOnce` ends in this overload, so it can't carry
// a number. In a purchase, `Level_pay` and `Level_firstpay` pass the selected level, while
// `GiftRush_Progress` passes the shop's purchase count with the new one already added: a stored
// count of 2 sends "3".
void Report(Firebase_EventName event);
/// For the events that carry a level, a sign-in day or the gift rush's progress.
void Report(Firebase_EventName event, int number);
/// Once an install, by the flag that has the event's name.
void ReportOnce(Firebase_EventName event);

}  // namespace mirvo

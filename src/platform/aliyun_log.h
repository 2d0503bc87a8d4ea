// The cloud log: the one place to which the game reports what the player does in detail. No log service stands behind
// it, so every report is accepted and nothing is sent or stored. It also tells the time by which a level is measured.
#pragma once

#include <map>
#include <string>

#include "framework/singleton.h"
#include "platform/ad_placement.h"

namespace mirvo {

MIRVO_ENUM(EMADType, insertads, video, fullvideo);
MIRVO_ENUM(EMADState, adsloading, loadfail, show, over, reward, close, click, exposure);
MIRVO_ENUM(EMEventType, piggbank, sign, freereward, challenge, limitedoffer, facebook, specialoffer, rateus, levelchest,
           starschest, xianshi, october1, october2, october3, october4, october5, october6);
MIRVO_ENUM(EMEventState, popup, clickicon, receive, close);
MIRVO_ENUM(EMLevelState, enter, pause_quit_quit, win, fail, retry, retryad);
MIRVO_ENUM(EMLoginState, leavegame, entergame, opengame, startgame, exitgame);
MIRVO_ENUM(EMTeamType, chick, search, edit, join, create, leave, kick, chat, report, asklife, help);
MIRVO_ENUM(EMTeamRankType, Click, Playersworld, PlayersLocal, Teams);
MIRVO_ENUM(EMChristmasType, Click, Select, Complete, Share, Gift);
MIRVO_ENUM(EMProps, coins, life, prop1, prop2, prop3, prop4, prop5, prop6, none);
MIRVO_ENUM(EMPropsGetLocaltion, winfreeads, dailyrewards, levelchest, starschest, xianshi, coinsbuy, shopbuy, levegain,
           piggybank, freerewards, difficultypack, facebook, christmas, none);
MIRVO_ENUM(EMUsePropLocaltion, prop1, prop2, prop3, prop4, prop5, prop6, buylife, buymove, leveconsume, none);
MIRVO_ENUM(EMPurchaseState, launchpayment, closepayment, paymentsuccessful, paymentfailure);
MIRVO_ENUM(EMSystemState, start, reward, none);

class AliyunLog : public Singleton<AliyunLog> {
 public:
  void AdsLog(EMADType, EMAdLocaltion, EMADState, EMADPlatform) {}
  void EventLog(EMEventType, EMEventState) {}
  void LevelLog(EMLevelState, float /*usetime*/, const std::map<EMProps, int>& /*dicUsePropCount*/) {}
  void LoginLog(EMLoginState) {}
  void TeamLog(EMTeamType) {}
  void TeamRankLog(EMTeamRankType) {}
  void ChristmasLog(EMChristmasType, std::string_view /*id*/) {}
  void PropLog(EMPropsGetLocaltion, EMUsePropLocaltion, int /*propid*/, int /*number*/, bool /*isAdd*/) {}
  void WinRewardLog(int /*name*/, int /*number*/) {}
  void PurchaseLog(std::string_view /*skuid*/, EMPurchaseState, std::string_view /*strMoney*/) {}
  void SystemUsededLog(EMSystemState, int /*usedCount*/) {}

  /// Seconds since 1970-01-01 00:00 UTC, to the nearest whole one.
  static std::string GetNowTime();
};

}  // namespace mirvo

// When an interstitial is shown: after a won, a lost or a quit level, each within limits of its own.
#include "engine/application.h"
#include "engine/core/random.h"
#include "framework/app/application_manager.h"
#include "framework/records/record_manager.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "platform/iron_source_mgr.h"
#include "platform/remote_config.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using enum Firebase_RemoteConfig;

// One kind of level end with what governs its advertisement. Besides the placement it names two
// remote keys, a switch read in `OfferInterstitial` and a limits text read in `IsDue`, and the
// prefix of its stored count.
struct Moment {
  EMAdLocaltion placement;
  Firebase_RemoteConfig remoteSwitch, remoteLimits;
  const char* countPrefix;
  Firebase_EventName shownEvent;

  // The day's text is part of the record name, so when `GetNowTime_Day` gives another text the
  // count starts again from the default 0, with no reset step.
  std::string CountKey() const { return countPrefix + ApplicationManager::GetNowTime_Day(); }
  int ShownToday() const { return RecordManager::GetIntRecord("UserData", CountKey(), 0); }
};

// The prefixes are parts of stored record names, so another spelling would lose the counts already
// made that day.
constexpr Moment kMoments[] = {
    {EMAdLocaltion::InterstitialWin, Ads_Inter_FinishLv, Ads_Inter_FinishLvRate, "showConut_win",
     Firebase_EventName::Ad_Inter_LvWin_Show},
    {EMAdLocaltion::InterstitialFail, Ads_Inter_LoseLv, Ads_Inter_LoseLvRate, "showConut_fail",
     Firebase_EventName::Ad_Inter_LvFail_Show},
    {EMAdLocaltion::InterstitialQuit, Ads_Inter_QuitLv, Ads_Inter_QuitLvRate, "showConut_quit",
     Firebase_EventName::Ad_Inter_LvQuite_Show},
};

// Null for a placement outside the table. `ShowInterstitial` then applies no limits, and
// `DelayShowIntertitialAD` neither counts nor reports the advertisement.
const Moment* MomentOf(EMAdLocaltion placement) {
  const Moment* moment = std::ranges::find(kMoments, placement, &Moment::placement);
  return moment == std::end(kMoments) ? nullptr : moment;
}

struct Limits {
  /// The chance in percent of any but the day's first.
  int rate = 100;
  int perDay = 20;
  int fromLevel = 9;
};

/// From "rate_num_lv"; nothing when that is malformed.
std::optional<Limits> ParseLimits(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '_');
  // An empty text, as for a value that was not delivered, has too few parts and gives the
  // defaults. "50_5_10" gives a rate of 50, 5 a day, from level 10; "50_5_x" has its three parts
  // but does not parse, so nothing is shown.
  if (parts.size() < 3) return Limits{};
  const auto rate = ParseNumber<int>(parts[0]), perDay = ParseNumber<int>(parts[1]), level = ParseNumber<int>(parts[2]);
  return rate && perDay && level ? std::optional(Limits{*rate, *perDay, *level}) : std::nullopt;
}

bool IsDue(const Moment& moment) {
  const auto limits = ParseLimits(RemoteConfig::Instance->RemoteConfigConfiguration(moment.remoteLimits));
  if (!limits || UserData::Instance->GetUserSelectLevel() < limits->fromLevel) return false;
  const int shown = moment.ShownToday();
  // With "50_5_10" and level 10 reached, the first of the day is due without a draw, the second to
  // fifth need a draw of at most 50, and after five none is due. A daily limit of 0 stops even the
  // first.
  return shown < limits->perDay && (shown == 0 || Random::Game().Int(1, 101) <= limits->rate);
}

}  // namespace

void AdsSdkMgr::OfferInterstitial(EMAdLocaltion placement) {
  const Moment* moment = MomentOf(placement);
  if (moment && !RemoteConfig::Instance->RemoteConfigAdsIsEnable(moment->remoteSwitch)) return;
  Guarded([&] { ShowInterstitial(placement); }, "Exception AdsSdkMgr.Instance.ShowInterstitial ");
}

// Does not look at the remote switch, which `OfferInterstitial` has checked before. The placement
// is stored before the limits are tested, so it names the last one offered even when nothing is
// shown.
void AdsSdkMgr::ShowInterstitial(EMAdLocaltion placement) {
  if (UserData::Instance->GetNoADS()) return;
  ADLocaltion = placement;
  const Moment* moment = MomentOf(placement);
  if (!moment || IsDue(*moment)) DelayShowIntertitialAD(placement);
}

void AdsSdkMgr::DelayShowIntertitialAD(EMAdLocaltion placement) {
  // The editor counts as shown without asking the service, so that counts and limits can be tried
  // there.
  const bool shown = Application::IsEditor() || IronSourceMgr::Instance->InterstitialShow();
  const Moment* moment = MomentOf(placement);
  if (!shown || !moment) return;
  Report(moment->shownEvent);
  // Counted as soon as the service was asked to show a ready interstitial, not when it reports it
  // open. One that was not ready uses up nothing of the daily limit.
  RecordManager::SaveRecord("UserData", moment->CountKey(), moment->ShownToday() + 1);
}

}  // namespace mirvo

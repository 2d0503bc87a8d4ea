/*
 * Sends analytics events through `RemoteConfig::Instance`, which must exist before the first call;
 * a number travels as decimal text, so 12 becomes "12".
 */
#include "platform/analytics_events.h"

#include "framework/records/record_manager.h"
#include "platform/remote_config.h"

namespace mirvo {

void Report(Firebase_EventName event) { RemoteConfig::Instance->FirebaseAnalyLogEvent(event); }

void Report(Firebase_EventName event, int number) {
  RemoteConfig::Instance->FirebaseAnalyLogEvent(event, std::to_string(number));
}

void ReportOnce(Firebase_EventName event) {
  if (FirstTimeToReport(EnumName(event))) Report(event);
}

}  // namespace mirvo

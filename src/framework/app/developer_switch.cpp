/*
 * Sends one request per configured endpoint, each in a routine of its own, so a slow or failing
 * endpoint does not hold back the other.
 */
#include "framework/app/developer_switch.h"

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"

namespace mirvo {
namespace {

constexpr int kStatusOk = 200;

Routine LoadCDK(std::string address, Ref<Object> buttons) {
  const HttpResponse response = co_await Http::Get(address);
  Logger::Info("{}", response.Ok() ? response.body : response.error);
  // The match is exact: "open" with a line break after it leaves the buttons as they were.
  if (response.status == kStatusOk && response.body == "open") buttons->SetActive(true);
}

}  // namespace

void ShowIfSwitchedOn(Component& owner, Ref<Object> buttons) {
  if (!Application::ThisDevice().language.starts_with("Chinese")) return;
  for (const char* setting : {"debug.first_endpoint", "debug.second_endpoint"}) {
    const std::string& address = Settings::Text(setting);
    if (!address.empty()) owner.StartRoutine(LoadCDK(address, buttons));
  }
}

}  // namespace mirvo

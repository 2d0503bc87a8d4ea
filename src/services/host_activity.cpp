/*
 * Answers the game's questions to its host from local data: the player id comes from a small JSON
 * file, written when it is first needed, and the package list is empty. The id is read from the
 * file on each call, as the object caches nothing.
 */
#include "services/host_activity.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "services/store_ledger.h"

namespace mirvo {
namespace {

constexpr int kPlayerIdLength = 16;

class LocalHostActivity final : public HostActivity {
 public:
  std::string GetPlayerID() override {
    const std::string path = fmt::format("{}/Services/player.json", Application::ThisDevice().dataFolder);
    if (const std::optional<std::string> text = Files::Read(path)) {
      // Without exceptions, bad JSON gives a discarded value, which is no object and so leads to a
      // new id.
      const nlohmann::json kept = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
      if (kept.is_object() && kept.value("playerId", "").size() == kPlayerIdLength) return kept["playerId"];
      Logger::Error("The local host's player id in {} is damaged, and is made again", path);
    }
    std::string id = StoreLedger::NewSecret(kPlayerIdLength);
    Files::Replace(path, nlohmann::json{{"playerId", id}}.dump());
    return id;
  }

  std::vector<PackageInfo> GetInstalledPackages(int /*flags*/) override { return {}; }
};

}  // namespace

std::unique_ptr<HostActivity> HostActivity::MakeLocal() { return std::make_unique<LocalHostActivity>(); }

}  // namespace mirvo

/*
 * Logs a line when the local analytics are started and does nothing else, so it holds no state.
 */
#include "services/game_analytics.h"

#include "engine/core/logger.h"

namespace mirvo {
namespace {

class LocalGameAnalytics final : public GameAnalytics {
 public:
  void Initialize() override { Logger::Info("The local game analytics started"); }
};

}  // namespace

std::unique_ptr<GameAnalytics> GameAnalytics::MakeLocal() { return std::make_unique<LocalGameAnalytics>(); }

}  // namespace mirvo

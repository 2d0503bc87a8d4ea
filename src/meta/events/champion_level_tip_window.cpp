// Tells a player who has passed the last level that the champion stages go on without end. Its template says it all,
// and its buttons only close it.
#include "engine/scene/schema.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class ChampionLevelTipWindow final : public UIWindowBase {};

MIRVO_COMPONENT(ChampionLevelTipWindow);

}  // namespace mirvo

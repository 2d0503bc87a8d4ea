#include "meta/events/jinzhu_windows.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(JinzhuEndWindow);

void JinzhuEndWindow::SetPaidGold(int /*gold*/) {
  // TODO: the break-open, and the flight of the gold.
}

}  // namespace mirvo

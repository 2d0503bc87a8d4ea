#include "board/game_manage.h"

namespace mirvo {

void GameManage::ExitGame() {
  // TODO: stop the board and give its pieces back to the pools.
}

}  // namespace mirvo

#include "level/game_guide_manage.h"

#include "board/game_manage.h"
#include "level/game_scene.h"

namespace mirvo {

void GameGuideManage::InitGuidData() {
  // TODO: read the level's tutorial file.
}

void GameGuideManage::InitGuid() {
  // TODO: begin the first step, when there is one.
  isGuide = false;
  Board().GuideMask->SetActive(false);
  GameScene::Instance->InitProp();
}

bool GameGuideManage::GridCanMove(int /*row*/, int /*col*/) const {
  // TODO: only the cells of a guided swap.
  return true;
}

void GameGuideManage::CandyChange() {
  // TODO: go on to the next step once the board has settled.
}

}  // namespace mirvo

/*
 * Draws one tutorial step and clears it away again. The tutorial's manager calls ShowPanel and
 * then adds the paws that the step needs. Each paw is kept in a list, which HidePanel destroys
 * while it also hides the panel, the arrows, the button and the mask. ClickContinue clears first
 * and asks for the next step afterwards, so that it does not wipe out what the new step shows.
 */
#include "level/game_guide.h"

#include "board/game_manage.h"
#include "engine/render/canvas.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/guide_manage.h"
#include "level/level_orders.h"

namespace mirvo {
namespace {

constexpr float kPanelRise = 1000, kPanelSpeed = 3000;
constexpr Vec2 kButtonPlace{0, -180};
constexpr float kWobble = 10;
/// From the point that a paw shows to its wrist, in world units.
constexpr Vec2 kSwipeOffset{0.45f, -0.7f}, kTapOffset{0.6f, -1};

/// Arrives, swings by `wobble` to either side, and comes to rest.
Tween SlideTo(Ref<Object> object, Vec2 place, float seconds, Vec2 wobble) {
  // The swing and the return add 0.29 s to `seconds`. The panel rises 1000 units at 3000 a second,
  // so its button starts to appear after about 0.62 s.
  return Tween::MoveAnchoredSteps(object, {{place, seconds, Ease::InOutBack},
                                           {place + wobble, 0.1f, Ease::OutBack},
                                           {place - wobble, 0.1f, Ease::OutBack},
                                           {place, 0.09f, Ease::Linear}});
}

void Hide(Ref<Object> object) {
  // Stops a slide that is still running, so that it does not go on moving a hidden object.
  Tween::Kill(object);
  object->SetActive(false);
}

}  // namespace

MIRVO_COMPONENT(GameGuide);

void GameGuide::Describe(Schema& schema) {
  MIRVO_FIELDS(targetGuid, targetMove, guidePanel, guidePanelBtn, guidePanelText, shouZhiObj, shouZhiUIObj);
  MIRVO_HANDLERS(ClickContinue);
}

void GameGuide::ShowPanel(GuideType guideType, std::string_view text, float x, float y, bool showBtn) {
  if (guideType == GuideType::LookAtGoal) ShowTargetGuid();
  // The new button may come only when the panel has arrived, so one left from before must not show
  // during the slide.
  HideBtn();
  guidePanelText->SetText(text);
  guidePanel->SetActive(true);
  guidePanel->anchoredPosition = {x, y - kPanelRise};
  const Tween slide = SlideTo(guidePanel, {x, y}, kPanelRise / kPanelSpeed, {0, kWobble});
  if (showBtn) slide.OnComplete({this, &GameGuide::ShowBtn});
}

void GameGuide::HidePanel() {
  GuideManage::DelGuidObj();
  for (const Ref<Object>& finger : std::exchange(shouzhi_, {})) finger->Destroy();
  HideTargetGuid();
  HideMoveGuid();
  HideBtn();
  Hide(guidePanel);
  Board().GuideMask->SetActive(false);
}

void GameGuide::ClickContinue() {
  HidePanel();
  GameGuideManage::Instance->NextStep();
}

void GameGuide::ShowTargetGuid() {
  GameScene::Instance->targetParent->Get<Canvas>()->order = kSpotlightOrder;
  targetGuid->SetActive(true);
}

void GameGuide::HideTargetGuid() {
  // HidePanel comes here after every step, so the goal returns to its usual order whether or not
  // the step had raised it.
  GameScene::Instance->targetParent->Get<Canvas>()->order = kBarOrder;
  targetGuid->SetActive(false);
}

void GameGuide::HideMoveGuid() { targetMove->SetActive(false); }

void GameGuide::ShowBtn() {
  guidePanelBtn->anchoredPosition = {0, 0};
  guidePanelBtn->SetActive(true);
  SlideTo(guidePanelBtn, kButtonPlace, 0.2f, {0, -kWobble});
}

void GameGuide::HideBtn() { Hide(guidePanelBtn); }

Ref<Object> GameGuide::AddFinger(Template look, Ref<Object> parent) {
  return shouzhi_.emplace_back(look.Instantiate(parent));
}

void GameGuide::ShowShouZhi(const std::vector<Cell>& cells) {
  if (cells.size() < 2) return;
  Cell from = cells[0], to = cells[1];
  // Along a row the swipe starts at the smaller column: columns 5 and 2 swipe from 2 to 5.
  // Otherwise it starts at the greater row: rows 2 and 4 swipe from 4 to 2.
  if (from.row == to.row ? from.col > to.col : from.row < to.row) std::swap(from, to);
  StartRoutine(PlayShouZhiMove(AddFinger(shouZhiObj, Board().GuideObjParent),
                               GameManage::GetPositionByRowCol(from) + kSwipeOffset,
                               GameManage::GetPositionByRowCol(to) + kSwipeOffset));
}

Routine GameGuide::PlayShouZhiMove(Ref<Object> finger, Vec2 start, Vec2 end) {
  // Repeats until HidePanel destroys the paw. That can happen during either wait, so the paw is
  // tested again after the move as well as before each round.
  while (finger) {
    finger->Get<Skeleton>()->Play("shouzhi_yidong");
    finger->SetLocalPosition(start);
    co_await Tween::MoveLocal(finger, end, 1);
    if (finger) finger->Get<Skeleton>()->Play("shouzhi_yidong_xiaoshi");
    co_await Seconds(0.8f);
  }
}

void GameGuide::ShowShouZhiDianji(Vec2 boardPos) {
  const Ref<Object> finger = AddFinger(shouZhiObj, Board().GuideObjParent);
  finger->SetLocalPosition(boardPos + kTapOffset);
  finger->Get<Skeleton>()->Play("shouzhi_dianji", /*loop=*/true);
}

void GameGuide::ShowShouZhiDianjiUI(Vec2 worldPos) {
  // Hangs the paw beside the panel and not under it, so that the panel's slide does not carry it
  // away from the button.
  AddFinger(shouZhiUIObj, guidePanel->Parent())->SetPosition(worldPos + kTapOffset);
}

}  // namespace mirvo

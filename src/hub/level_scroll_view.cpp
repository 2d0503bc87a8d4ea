/*
 * Turns drags and page requests into a target page and glides the scroll view to it. Both go
 * through ChangePage, which sets the target and tells the hub which button to select; Update then
 * does the moving, frame by frame, until the view is at rest.
 */
#include "hub/level_scroll_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "engine/ui/scroll_view.h"
#include "hub/level_scene.h"

namespace mirvo {
namespace {

constexpr int kLastPage = LevelScene::kPageCount - 1;
/// One page, as a share of the scroll range.
constexpr float kPageStep = 1.0f / kLastPage;
constexpr float SCROLL_SMOOTH_TIME = 0.12f;
constexpr float kAtRest = 0.001f;

float PositionOf(int page) { return kPageStep * static_cast<float>(page); }

}  // namespace

MIRVO_COMPONENT(LevelScrollView);

void LevelScrollView::Describe(Schema& schema) { MIRVO_FIELDS(scrollRect, m_dragNum); }

void LevelScrollView::Start() {
  // Otherwise Update would pull against the finger.
  scrollRect->dragBegan.Add({this, [this] { scrollNeedMove = false; }});
  scrollRect->dragEnded.Add({this, &LevelScrollView::OnEndDrag});
  // Glides there from the first page, so that the player sees that the pages lie side by side.
  ChangePage(LevelScene::kHome, /*smooth=*/true);
}

void LevelScrollView::Snap() { scrollRect->SetNormalizedPosition(PositionOf(m_nowPage)); }

void LevelScrollView::ChangePage(int index, bool smooth) {
  if (stopMove) return;
  m_nowPage = std::clamp(index, 0, kLastPage);
  scrollNeedMove = smooth;
  scrollMoveSpeed = 0;
  if (!smooth) Snap();
  LevelScene::Instance->SelectBtn(m_nowPage);
}

void LevelScrollView::SetStop(bool stop) {
  stopMove = stop;
  // Stops drags as well as glides. An interrupted glide keeps its state and goes on once freed.
  scrollRect->SetEnabled(!stop);
}

void LevelScrollView::OnEndDrag() {
  const float moved = scrollRect->NormalizedPosition() - PositionOf(m_nowPage);
  // With m_dragNum at 1, a fifth of a page is enough. A longer drag still turns one page, and
  // ChangePage clamps it at either end.
  const bool turns = std::abs(moved) >= kPageStep / 5 * static_cast<float>(m_dragNum);
  ChangePage(m_nowPage + (!turns ? 0 : moved < 0 ? -1 : 1), /*smooth=*/true);
}

void LevelScrollView::Update() {
  if (stopMove || !scrollNeedMove) return;

  // One exact step of a critically damped spring.
  constexpr float kRate = 2 / SCROLL_SMOOTH_TIME;
  // From rest, a frame of 0.06 seconds leaves about 74% of the distance.
  const float away = scrollRect->NormalizedPosition() - PositionOf(m_nowPage);
  const float pull = (scrollMoveSpeed + kRate * away) * Time::Delta();
  const float decay = std::exp(-kRate * Time::Delta());
  scrollMoveSpeed = (scrollMoveSpeed - kRate * pull) * decay;
  scrollNeedMove = std::abs(away) >= kAtRest;
  scrollRect->SetNormalizedPosition(PositionOf(m_nowPage) + (scrollNeedMove ? (away + pull) * decay : 0));
}

}  // namespace mirvo

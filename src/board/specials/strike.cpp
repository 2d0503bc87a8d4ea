/*
 * Carries out what effects share: filtering and marking items before their removal, spending the
 * special that fired, and running timed steps on the board.
 */
#include "board/specials/strike.h"

#include "board/game_manage.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

// The step is held by value, so the coroutine's frame keeps it alive through the wait after the
// caller has returned.
Routine StepAfter(float seconds, std::function<void()> step) {
  co_await Seconds(seconds);
  step();
}

}  // namespace

bool Strike::Take(Ref<Candy> item, float delay) const {
  if (!CanTake(item)) return false;
  // The mark must come first, since with no delay the removal runs inside this call.
  if (kind) item->removeBySkil = *kind;
  if (delay > 0) {
    item->Take(byCandyType, delay, isAffectD);
  } else {
    item->TakeNow(byCandyType, isAffectD);
  }
  return true;
}

void Strike::TakeAll(std::span<const Ref<Candy>> items, float delay) const {
  for (const Ref<Candy>& item : items) Take(item, delay);
}

void Spend(Ref<Candy> special, float delay, bool isAffectD) {
  special->SetState(CandyState::SkilRemove);
  special->WaitRemove(/*delayRemove=*/true, special->candyType, delay, isAffectD);
}

void Later(float seconds, std::function<void()> step) {
  // The board stops its routines when the level is left.
  Board().StartRoutine(StepAfter(seconds, std::move(step)));
}

void ShakeCamera() { GameScene::CameraShaker(/*magnitude=*/2, /*roughness=*/6, /*fadeOutTime=*/1); }

// Without a scene the answer is false.
bool IsLevelWon() { return GameScene::Instance && GameScene::Instance->isWin; }

}  // namespace mirvo

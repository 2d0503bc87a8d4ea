/*
 * Times 600 frames that each take 81 pooled badges, step the engine and give them all back.
 */
#include "bench/bench.h"
#include "engine/engine.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {

MIRVO_BENCHMARK(pools, "A board's worth of pooled objects fetched and recycled in every frame") {
  constexpr int kPieces = 81;
  Engine engine(bench.device);
  const Ref<Object> board = Object::Create("Board");
  for (int count = 0; count < kPieces; ++count) {
    // Stocks the pool before the measuring, so that the frames needn't pay for making the pieces.
    GameObjectManager::DestroyPoolObject(Spawn("UI/Common/Badge")->Add<PoolObject>());
  }
  std::array<Ref<PoolObject>, kPieces> pieces;
  bench.ReportFrames(Bench::MeasureFrames(600, [&] {
    for (Ref<PoolObject>& piece : pieces) piece = GameObjectManager::GetPoolObject("UI/Common/Badge", board);
    engine.Step(1.0 / 60);
    // Given back after the step, so that all 81 are out at once.
    for (const Ref<PoolObject>& piece : pieces) GameObjectManager::DestroyPoolObject(piece);
  }));
}

}  // namespace mirvo

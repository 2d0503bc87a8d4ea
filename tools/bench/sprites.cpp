/*
 * Keeps 1,000 sprites moving and times 1,200 engine steps that also fill a draw list, then checks
 * what the list holds at the end: all the sprites, in a single batch.
 */
#include "bench/bench.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace mirvo {

MIRVO_BENCHMARK(sprites, "1,000 tweened sprites from one atlas, with the draw list") {
  constexpr int kSprites = 1000;
  Engine engine(bench.device);
  const std::vector pictures{Sprite::Load("FX/star"), Sprite::Load("FX/shard"), Sprite::Load("FX/drop")};
  Random& random = Random::Decoration();
  const auto onScreen = [&] { return Vec2{random.Float(-3, 3), random.Float(-6, 6)}; };
  for (int index = 0; index < kSprites; ++index) {
    const Ref<Object> object = Object::Create("Sprite");
    object->SetPosition(onScreen());
    const Ref<SpriteRenderer> renderer = object->Add<SpriteRenderer>();
    renderer->sprite = random.Pick(pictures);
    renderer->order = random.Int(0, 4);
    // Endless, so that the sprites still move in the last frame, 20 simulated seconds in, though
    // one leg takes 2 at most.
    Tween::Move(object, onScreen(), random.Float(0.5f, 2)).Loops(Tween::kEndless, Loop::Yoyo);
  }

  DrawList list;
  bench.ReportFrames(Bench::MeasureFrames(1200, [&] { engine.Step(1.0 / 60, &list); }), {.mean = 0.5});
  // A sprite takes four vertices, so the target asks for at least 4,000 in the list.
  bench.Report("sprites drawn", static_cast<double>(list.vertices.size()) / 4, "", AtLeast(kSprites));
  bench.Report("draw calls", static_cast<double>(list.batches.size()), "", AtMost(1));
}

}  // namespace mirvo

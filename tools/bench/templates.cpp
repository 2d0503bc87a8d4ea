/*
 * Times 600 frames that each make and destroy ten panels and step the engine; the template is
 * loaded beforehand, outside the times.
 */
#include "bench/bench.h"
#include "engine/assets/template.h"
#include "engine/engine.h"

namespace mirvo {

MIRVO_BENCHMARK(templates, "Ten window frames made and destroyed in every frame") {
  constexpr int kInstances = 10;
  Engine engine(bench.device);
  const Template panel = Template::Load("UI/Common/Panel");
  bench.ReportFrames(Bench::MeasureFrames(600, [&] {
    for (int count = 0; count < kInstances; ++count) panel.Instantiate()->Destroy();
    engine.Step(1.0 / 60);
  }));
}

}  // namespace mirvo

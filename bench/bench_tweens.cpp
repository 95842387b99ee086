// links: platform_tween
// One frame of the tween manager with 1,000 move tweens running, each on its own scene object (a
// root, so world and local positions agree), default curve. The tweens are long enough that none
// ends while the benchmark runs, so every iteration advances all 1,000 and writes every position.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/scene.h"
#include "platform/tween/tween_manager.h"

namespace {

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_UpdateThousandMoveTweens(benchmark::State& state) {
  platform::Scene scene;
  platform::TweenManager tweens;
  std::vector<platform::SceneObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    platform::SceneObject& object = scene.CreateObject("building");
    object.SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    tweens.Start(platform::Tween::MoveTo(object, {20, 20, 0}, 1.0e6f));
    objects.push_back(&object);
  }
  tweens.Update(kFrame, kFrame);  // every tween reads its start value in its first update

  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  if (tweens.ActiveCount() != kObjects) state.SkipWithError("a tween ended early");
  benchmark::DoNotOptimize(objects.back()->Position());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateThousandMoveTweens);

}  // namespace

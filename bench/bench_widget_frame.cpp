// links: platform_headless
// One headless frame of a HUD-like canvas (about thirty widgets) with an open scroll list of 30
// items, nothing changing: the frame loop's widget layout (twice), pointer routing and the widgets'
// own hooks. Counts the heap allocations a frame makes (the goal is none) beside its time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/hud_like_canvas.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Every allocation of the process goes through here, so a frame's count is exact. (GCC cannot tell
// that these replace the global operators and warns about malloc paired with delete.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void WidgetFrameNothingChanging(benchmark::State& state) {
  platform::Engine engine{platform::EngineConfig{}, nullptr};
  platform::HeadlessBackend backend;
  platform::Application app{engine, backend};
  HudLikeCanvas hud(engine.GetScene(), nullptr, nullptr);
  for (int i = 0; i < 10; ++i) app.RunFrame(1.0 / 60.0);  // first frames size the lists
  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    app.RunFrame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["widgets"] = hud.widgets;
  state.counters["drawn"] = static_cast<double>(engine.ui.DrawList().size());
}
BENCHMARK(WidgetFrameNothingChanging)->Unit(benchmark::kMicrosecond);

// The same canvas while a finger holds the list and drags it a little every frame.
void WidgetFrameWhileScrolling(benchmark::State& state) {
  platform::Engine engine{platform::EngineConfig{}, nullptr};
  platform::HeadlessBackend backend;
  platform::Application app{engine, backend};
  HudLikeCanvas hud(engine.GetScene(), nullptr, nullptr);
  app.RunFrame(1.0 / 60.0);
  platform::Vector2 at = hud.list->Object().GetComponent<platform::RectTransform>()->ScreenRect().Center();
  backend.PointerDown(at);
  app.RunFrame(1.0 / 60.0);
  float dy = -3.0f;
  for (int i = 0; i < 10; ++i) {
    at.y += dy;
    backend.PointerMove(at);
    app.RunFrame(1.0 / 60.0);
  }
  long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    if (hud.list->Offset().y >= hud.list->MaxOffset().y - 10 || hud.list->Offset().y <= 10) dy = -dy;
    at.y += dy;
    backend.PointerMove(at);
    app.RunFrame(1.0 / 60.0);
    ++frames;
  }
  // Queuing the move itself allocates (the backend's event queue); the rest is the frame's.
  state.counters["allocs/frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(WidgetFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

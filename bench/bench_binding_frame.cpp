// links: framework_binding framework_ui
// Bound widgets at rest and in change: a canvas with ten bound HUD texts and a list of 30 items
// (each a text, a rich text and an animated fill bound under its own root path) over one context.
// BM_BoundFrameAtRest runs the scene's per-frame hooks, routines and tweens with no value changing
// and reports the heap allocations per frame (expected: 0). BM_ValueChangeReachesItsWidget
// publishes a new value and checks that its text widget shows it within the same call.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/binding/binding_components.h"
#include "framework/binding/context_manager.h"
#include "framework/ui/ui_components.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of the process; the pairs below are the replaceable forms, so the
// compiler's new/delete pairing check does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using nlohmann::json;
constexpr int kItems = 30;
constexpr double kFrame = 1.0 / 60;

struct BoundScene {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Engine::Scope> scope;
  std::shared_ptr<Context> context = std::make_shared<Context>("benchdata");
  platform::SceneObject* canvas = nullptr;

  BoundScene() {
    std::filesystem::create_directories(dir.Path() / "Prefabs");
    auto widget = [](const std::string& name, const char* kind, json binding) {
      return json{{"name", name}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", kind}}, binding})}};
    };
    const json item = {{"name", "item"},
                       {"components", json::array({{{"type", "RectTransform"}}, {{"type", "ListItemComponentBinding"}}})},
                       {"children", json::array({widget("Name", "Text", {{"type", "TextBinding"}, {"path", "name"}}),
                                                 widget("Price", "Text", {{"type", "RichTextBinding"}, {"path", "price"}, {"format", "{0} gold"}}),
                                                 widget("Bar", "Image", {{"type", "ImageFillBinding"}, {"path", "fill"}})})}};
    std::ofstream(dir.Path() / "Prefabs" / "item.json") << item.dump();

    engine = std::make_unique<platform::Engine>(platform::EngineConfig{dir.Path(), 1, {720, 1280}}, nullptr);
    scope = std::make_unique<platform::Engine::Scope>(*engine);
    RegisterBindingComponents(engine->templates);
    RegisterUIComponents(engine->templates);
    ContextManager::Inst().RegisterContext(context);

    std::string entries;
    for (int i = 0; i < kItems; ++i) {
      const std::string root = "shop.items." + std::to_string(i);
      context->SetValue(root + ".name", "House " + std::to_string(i));
      context->SetValue(root + ".price", std::to_string(100 * i));
      context->SetValue(root + ".fill", 0.5f);
      entries += (i == 0 ? "" : ",") + root;
    }
    json hud = json::array();
    for (int i = 0; i < 10; ++i) {
      context->SetValue("hud.value" + std::to_string(i), std::to_string(i));
      hud.push_back(widget("Hud" + std::to_string(i), "Text", {{"type", "TextBinding"}, {"path", "hud.value" + std::to_string(i)}}));
    }
    hud.push_back({{"name", "Shop"},
                   {"components", json::array({{{"type", "RectTransform"}},
                                               {{"type", "ListComponentBinding"}, {"path", "shop.list"}, {"prefab", "Prefabs/item"}}})}});
    canvas = engine->templates.InstantiateJson(
        engine->GetScene(),
        {{"name", "Canvas"},
         {"components", json::array({{{"type", "RectTransform"}}, {{"type", "ContextComponent"}, {"context", "benchdata"}}})},
         {"children", hud}},
        nullptr);
    context->SetValue("shop.list", entries);
    for (int i = 0; i < 120; ++i) Frame();  // starts run, fills finish animating
  }
  ~BoundScene() {
    engine->GetScene().DestroyAll();
    ContextManager::Inst().DeregisterContext("benchdata");
  }

  void Frame() {
    engine->clock.Advance(kFrame);
    platform::Scene& scene = engine->GetScene();
    scene.SetFrameTime(engine->clock.DeltaTime(), engine->clock.UnscaledDeltaTime());
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
    engine->routines.Update();
    engine->tweens.Update(engine->clock.DeltaTime(), engine->clock.UnscaledDeltaTime());
    engine->routines.RunEndOfFrame();
    scene.FlushDestroyed();
  }
};

void BM_BoundFrameAtRest(benchmark::State& state) {
  BoundScene bound;
  const long before = allocations.load();
  for (auto _ : state) {
    bound.Frame();
    benchmark::ClobberMemory();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_BoundFrameAtRest);

// The same frame over an engine with no objects: what the loop itself costs and allocates.
void BM_EmptyFrame(benchmark::State& state) {
  testing_support::TempDir dir;
  platform::Engine engine(platform::EngineConfig{dir.Path(), 1, {720, 1280}}, nullptr);
  platform::Engine::Scope scope(engine);
  auto frame = [&] {
    engine.clock.Advance(kFrame);
    platform::Scene& scene = engine.GetScene();
    scene.RunStart();
    scene.RunUpdate();
    scene.RunLateUpdate();
    engine.routines.Update();
    engine.tweens.Update(engine.clock.DeltaTime(), engine.clock.UnscaledDeltaTime());
    engine.routines.RunEndOfFrame();
    scene.FlushDestroyed();
  };
  frame();
  const long before = allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_EmptyFrame);

void BM_ValueChangeReachesItsWidget(benchmark::State& state) {
  BoundScene bound;
  platform::Text* text = bound.canvas->FindChild("Hud3")->GetComponent<platform::Text>();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    const char* value = flip ? "1.5k" : "2.5k";
    bound.context->SetValue("hud.value3", value);
    if (text->text != value) {
      state.SkipWithError("the widget did not show the new value in the same call");
      break;
    }
  }
}
BENCHMARK(BM_ValueChangeReachesItsWidget);

}  // namespace

// links: game_bootstrap nlohmann_json::nlohmann_json
// One whole frame of the running game with both grids full of buildings (6 x 8 in each world, every
// cell open): the root's system list — world manager, camera, both worlds' controllers (payouts,
// gold rate, crate timer, dragging, merging), crate shaking — the deferred save, the component
// hooks, routines, delayed calls and tweens, on the headless backend (no drawing).
#include <benchmark/benchmark.h>

#include "bench/full_city.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "game/data/persisted_keys.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

namespace {

// The game runs once per process (its services are process-wide), so every run of the benchmark
// steps the same game.
struct RunningGame {
  RunningGame() {
    auto opened = platform::PreferencesStore::Open(data / "preferences.db");
    SaveReturningPlayer(*opened.store, FullCityRecord());
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{QUENBY_RESOURCES_DIR, 11, {1080, 1920}},
                                                std::move(opened.store));
    app = std::make_unique<platform::Application>(*engine, backend);
    BuildGameScene(*engine);
    for (int i = 0; i < 60; ++i) app->RunFrame(1.0 / 60.0);  // past start-up's one-off work
    for (World* world : Main::Worlds()) buildings += world->GetAllBuildingEntities().size();
  }
  testing_support::TempDir data;
  platform::HeadlessBackend backend;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Application> app;
  std::size_t buildings = 0;
};

void GameFrameWithBothGridsFull(benchmark::State& state) {
  static RunningGame* game = new RunningGame();  // kept to the end of the process, like the game's services
  if (game->buildings != 96) state.SkipWithError("the saved city did not load");
  for (auto _ : state) game->app->RunFrame(1.0 / 60.0);
  state.counters["buildings"] = static_cast<double>(game->buildings);
}
BENCHMARK(GameFrameWithBothGridsFull)->Unit(benchmark::kMicrosecond);

}  // namespace

// links: game_bootstrap platform_sdl nlohmann_json::nlohmann_json
// One software-rendered 720 x 1280 frame (offscreen, no window) of the game as a player sees it:
// the HUD and the bottom bar over the first world with its grid full of buildings (every cell open),
// no panel open. "Frame" is the whole frame (game logic, widget layout, drawing); "Render" only
// the drawing of the scene and its widgets.
#include <benchmark/benchmark.h>

#include "bench/full_city.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "platform/app/application.h"
#include "platform/sdl/sdl_backend.h"
#include "support/temp_dir.h"

namespace {

// The game runs once per process (its services are process-wide), so both scenarios draw it.
struct DrawnGame {
  DrawnGame() {
    auto opened = platform::PreferencesStore::Open(data / "preferences.db");
    SaveReturningPlayer(*opened.store, FullCityRecord());
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{QUENBY_RESOURCES_DIR, 11, {720, 1280}},
                                                std::move(opened.store));
    platform::SdlOptions options;
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    backend = platform::SdlBackend::Create(options, engine->resources, error);
    if (!backend) return;
    app = std::make_unique<platform::Application>(*engine, *backend);
    BuildGameScene(*engine);
    for (int i = 0; i < 120; ++i) app->RunFrame(1.0 / 60.0);  // past start-up and the first textures
    for (World* world : Main::Worlds()) buildings += world->GetAllBuildingEntities().size();
  }
  testing_support::TempDir data;
  std::string error;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::SdlBackend> backend;
  std::unique_ptr<platform::Application> app;
  std::size_t buildings = 0;
};

DrawnGame& Game() {
  static DrawnGame* game = new DrawnGame();  // kept to the end of the process, like the game's services
  return *game;
}

void HudOverFullCityFrame(benchmark::State& state) {
  DrawnGame& game = Game();
  if (!game.backend) return state.SkipWithError(("no offscreen renderer: " + game.error).c_str());
  if (game.buildings != 96) return state.SkipWithError("the saved city did not load");
  for (auto _ : state) game.app->RunFrame(1.0 / 60.0);
}
BENCHMARK(HudOverFullCityFrame)->Unit(benchmark::kMillisecond);

void HudOverFullCityRender(benchmark::State& state) {
  DrawnGame& game = Game();
  if (!game.backend) return state.SkipWithError(("no offscreen renderer: " + game.error).c_str());
  for (auto _ : state) game.backend->Render(game.engine->GetScene(), game.engine->ui);
}
BENCHMARK(HudOverFullCityRender)->Unit(benchmark::kMillisecond);

}  // namespace

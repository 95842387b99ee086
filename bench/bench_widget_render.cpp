// links: game_bootstrap platform_sdl
// One software-rendered 720 × 1280 frame (offscreen SDL, as on a phone without a GPU path) of the
// running game with both grids full of buildings and a HUD-like canvas over it (about thirty
// widgets with sliced panels, icons, outlined text and a filled bar, plus an open list of 30
// items): the game's frame, the widget layout and the drawing of world and widgets. "WorldOnly"
// is the same frame without the canvas, so the difference is what the widgets cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "bench/full_city.h"
#include "bench/hud_like_canvas.h"
#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "platform/app/application.h"
#include "platform/sdl/sdl_backend.h"
#include "support/temp_dir.h"

namespace {

// The game runs once per process (its services are process-wide).
struct RenderedGame {
  RenderedGame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto opened = platform::PreferencesStore::Open(data / "preferences.db");
    {
      PersistencyService saved({std::make_shared<PlayerPrefsAdapter>(*opened.store, false, "")});
      saved.Awake();
      saved.SetBool("Stepfff", true, false);
      saved.SetString("Data/defaultPlayerData", FullCityRecord(), false);
      saved.PersistData();
    }
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{QUENBY_RESOURCES_DIR, 11, {720, 1280}},
                                                std::move(opened.store));
    platform::SdlOptions options;
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    backend = platform::SdlBackend::Create(options, engine->resources, error);
    if (!backend) return;
    app = std::make_unique<platform::Application>(*engine, *backend);
    BuildGameScene(*engine);

    std::filesystem::create_directories(art / "Sprites");
    std::ofstream(art / "Sprites" / "panel.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><rect x="2" y="2" width="92" height="92" rx="24" fill="#fff4dc" stroke="#7a4a1c" stroke-width="4"/></svg>)";
    std::ofstream(art / "Sprites" / "icon.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><circle cx="64" cy="64" r="58" fill="#ffc83d" stroke="#a86a00" stroke-width="8"/></svg>)";
    hud = std::make_unique<HudLikeCanvas>(engine->GetScene(), artSprites.Load("Sprites/panel"), artSprites.Load("Sprites/icon"));
    for (int i = 0; i < 60; ++i) app->RunFrame(1.0 / 60.0);  // past start-up and every texture's first sizes
    for (World* world : Main::Worlds()) buildings += world->GetAllBuildingEntities().size();
    if (const char* shot = std::getenv("QUENBY_BENCH_SCREENSHOT")) backend->SaveScreenshot(shot);
  }
  testing_support::TempDir data;
  testing_support::TempDir art;
  platform::Resources artResources{art.Path()};
  platform::SpriteLibrary artSprites{artResources};
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::SdlBackend> backend;
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<HudLikeCanvas> hud;
  std::size_t buildings = 0;
};

RenderedGame& Game() {
  static RenderedGame* game = new RenderedGame();  // kept to the end of the process, like the game's services
  return *game;
}

void Frame(benchmark::State& state, bool widgets) {
  RenderedGame& game = Game();
  if (!game.app) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  if (game.buildings != 96) state.SkipWithError("the saved city did not load");
  game.hud->canvas->SetActive(widgets);
  for (int i = 0; i < 3; ++i) game.app->RunFrame(1.0 / 60.0);
  for (auto _ : state) game.app->RunFrame(1.0 / 60.0);
  state.counters["drawnWidgets"] = static_cast<double>(game.engine->ui.DrawList().size());
}

void FullCityWithWidgets(benchmark::State& state) { Frame(state, true); }
void FullCityWorldOnly(benchmark::State& state) { Frame(state, false); }
BENCHMARK(FullCityWithWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(FullCityWorldOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// links: game_bootstrap nlohmann_json::nlohmann_json
// Opening the first world's shop with 30 items, headless (layout and hit tests, no drawing), after
// the first opening has built the items: the view is pushed and one frame runs (the shop's
// opening, the list, its bindings and the layout). "Reopen" opens the same list again; "Rebuild"
// opens it after the list was emptied, so all 30 rows come back from the pool and rebind.
// "newItems" counts item objects built during the runs (it must stay 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench/full_city.h"
#include "framework/binding/list_component_binding.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "game/shop/shop_panel_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/game_data_context.h"
#include "game/ui/quenby_navigation_controller.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The shipped resources with the tent and the three top houses sold as well: 30 residential items.
fs::path ThirtyItemResources(const fs::path& root) {
  const fs::path shipped = QUENBY_RESOURCES_DIR;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
    const fs::path target = root / fs::relative(entry.path(), shipped);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.path().filename() != "squishy_data.json") {
      fs::create_directories(target.parent_path());
      fs::create_symlink(entry.path(), target);
    }
  }
  std::ifstream in(shipped / "Data/Squishys/squishy_data.json");
  nlohmann::json catalogue = nlohmann::json::parse(in);
  for (nlohmann::json& b : catalogue["buildingData"]) {
    const std::string id = b["id"];
    if (id == "residential_0" || id == "residential_27" || id == "residential_28" || id == "residential_29") b["baseUpgradeCost"] = 1e15;
  }
  std::ofstream(root / "Data/Squishys/squishy_data.json") << catalogue.dump();
  return root;
}

struct ShopGame {
  ShopGame() {
    auto opened = platform::PreferencesStore::Open(data.Path() / "preferences.db");
    SaveReturningPlayer(*opened.store, FullCityRecord());
    engine = std::make_unique<platform::Engine>(
        platform::EngineConfig{ThirtyItemResources(data.Path() / "resources"), 11, {720, 1280}},
        std::move(opened.store));
    backend = std::make_unique<platform::HeadlessBackend>(platform::Vector2{720, 1280});
    app = std::make_unique<platform::Application>(*engine, *backend);
    main = &BuildGameScene(*engine);
    Frames(60);
    Open();  // the first opening builds the rows
    Frames(2);
    Close();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame(1.0 / 60.0);
  }
  void Open() {
    main->GetNavigationController()->PushView(ShopPanelController::ViewId, false);
    app->RunFrame(1.0 / 60.0);
  }
  void Close() {
    main->GetNavigationController()->CloseView(ShopPanelController::ViewId, true);
    Frames(2);
  }
  ListComponentBinding& List() { return *main->GetShopPanelController()->Panel(WorldType::First)->List(); }
  std::size_t Rows() { return main->GetShopPanelController()->Panel(WorldType::First)->Items().size(); }

  testing_support::TempDir data;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<platform::Application> app;
  Main* main = nullptr;
};

ShopGame& Game() {
  static ShopGame* game = new ShopGame();  // one game per process, like its services
  return *game;
}

void Run(benchmark::State& state, bool emptyFirst) {
  ShopGame& game = Game();
  if (game.Rows() != 30) {
    return state.SkipWithError(("the shop lists " + std::to_string(game.Rows()) + " items, not 30").c_str());
  }
  const std::size_t built = game.List().BuiltCount();
  for (auto _ : state) {
    state.PauseTiming();
    if (emptyFirst) GameDataContext::Instance().SetShopItemList("");
    state.ResumeTiming();
    game.Open();
    state.PauseTiming();
    game.Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(game.Rows());
  state.counters["newItems"] = static_cast<double>(game.List().BuiltCount() - built);
}

void ShopReopen(benchmark::State& state) { Run(state, false); }
void ShopRebuild(benchmark::State& state) { Run(state, true); }
BENCHMARK(ShopReopen)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// A returning player's record with both worlds' grids full (width x height level-5 houses each,
// 6 x 8 as shipped) and enough experience that every cell is open: the city the whole-game
// benchmarks start from; and that game, running on the headless backend.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "game/data/persisted_keys.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

inline std::string FullCityRecord(int width = 6, int height = 8) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/Data/defaultPlayerData.json");
  nlohmann::json record = nlohmann::json::parse(in);
  const int cells = width * height;
  for (int w = 0; w < 2; ++w) {
    nlohmann::json buildings = nlohmann::json::array();
    for (int i = 0; i < cells; ++i) {
      buildings.push_back({{"BuildingId", w == 0 ? "residential_5" : "sunset_residential_5"},
                           {"EntityId", w * cells + i}, {"GridPosition", {{"x", i % width}, {"y", i / width}}},
                           {"IsCrate", false}, {"Level", 5}, {"Type", 1}, {"WorldType", w}});
    }
    record["NewWorldData"][w]["Buildings"] = buildings;
    record["NewWorldData"][w]["Exp"] = 100000000;
  }
  return record.dump();
}

// The flags of every tutorial step: all set, the game starts as a returning player's, whose
// crates drop on their timer and whose panels may show.
inline const std::string_view kTutorialStepsDone[] = {
    PersistedKeys::FIRST_TUTORIAL_PHASE_DONE, PersistedKeys::TAP_CRATE_STEP_DONE, PersistedKeys::SHOP_STEP_DONE,
    PersistedKeys::OPEN_SECOND_CRATE_STEP_DONE, PersistedKeys::WELCOME_STEP_DONE};

// Writes `record` into the store as a returning player's (the whole tutorial done), before the game
// opens it.
inline void SaveReturningPlayer(platform::PreferencesStore& store, const std::string& record) {
  PersistencyService saved({std::make_shared<PlayerPrefsAdapter>(store, false, "")});
  saved.Awake();
  for (std::string_view step : kTutorialStepsDone) saved.SetBool(std::string(step), true, false);
  saved.SetString("Data/defaultPlayerData", record, false);
  saved.PersistData();
}

// The game started on a save holding `record`, stepped past start-up's one-off work. The game runs
// once per process (its services are process-wide).
struct RunningCity {
  RunningCity(const std::filesystem::path& resources, const std::string& record) {
    auto opened = platform::PreferencesStore::Open(data / "preferences.db");
    SaveReturningPlayer(*opened.store, record);
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{resources, 11, {1080, 1920}},
                                                std::move(opened.store));
    app = std::make_unique<platform::Application>(*engine, backend);
    BuildGameScene(*engine);
    for (int i = 0; i < 60; ++i) app->RunFrame(1.0 / 60.0);
    for (World* world : Main::Worlds()) buildings += world->GetAllBuildingEntities().size();
  }
  testing_support::TempDir data;
  platform::HeadlessBackend backend;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Application> app;
  std::size_t buildings = 0;
};

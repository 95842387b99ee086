#pragma once
// A returning player's record with both worlds' grids full (6 x 8 level-5 houses each) and enough
// experience that every cell is open: the city the whole-game benchmarks start from.

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/data/persisted_keys.h"

inline std::string FullCityRecord() {
  std::ifstream in(QUENBY_RESOURCES_DIR "/Data/defaultPlayerData.json");
  nlohmann::json record = nlohmann::json::parse(in);
  for (int w = 0; w < 2; ++w) {
    nlohmann::json buildings = nlohmann::json::array();
    for (int i = 0; i < 48; ++i) {
      buildings.push_back({{"BuildingId", w == 0 ? "residential_5" : "sunset_residential_5"},
                           {"EntityId", w * 48 + i}, {"GridPosition", {{"x", i % 6}, {"y", i / 6}}},
                           {"IsCrate", false}, {"Level", 5}, {"Type", 1}, {"WorldType", w}});
    }
    record["NewWorldData"][w]["Buildings"] = buildings;
    record["NewWorldData"][w]["Exp"] = 100000000;
  }
  return record.dump();
}

// Writes `record` into the store as a returning player's (the tutorial done), before the game opens it.
inline void SaveReturningPlayer(platform::PreferencesStore& store, const std::string& record) {
  PersistencyService saved({std::make_shared<PlayerPrefsAdapter>(store, false, "")});
  saved.Awake();
  saved.SetBool(std::string(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE), true, false);
  saved.SetString("Data/defaultPlayerData", record, false);
  saved.PersistData();
}

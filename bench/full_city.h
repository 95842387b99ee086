#pragma once
// A returning player's record with both worlds' grids full (6 x 8 level-5 houses each) and enough
// experience that every cell is open: the city the whole-game benchmarks start from.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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

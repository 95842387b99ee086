#pragma once
// BuildingSpawnChance: the chance that creating a building triggers a special building;
// BuildingSpawnChanceRoot: the table ("Data/Squishys/squishy_spawn_chance_data").

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct BuildingSpawnChance {
  std::string mergeId;       // building id whose creation may trigger
  float spawnChance = 0.0f;  // percent; 0 or less never triggers
};

struct BuildingSpawnChanceRoot {
  std::vector<BuildingSpawnChance> buildingSpawnChance;
};

template <>
struct JsonFields<BuildingSpawnChance> {
  static constexpr auto fields = std::make_tuple(JsonField("mergeId", &BuildingSpawnChance::mergeId),
                                                 JsonField("spawnChance", &BuildingSpawnChance::spawnChance));
};

template <>
struct JsonFields<BuildingSpawnChanceRoot> {
  static constexpr auto fields =
      std::make_tuple(JsonField("buildingSpawnChance", &BuildingSpawnChanceRoot::buildingSpawnChance));
};

#pragma once
// BuildingSpawnResult: a special building that a trigger can drop; BuildingSpawnResultRoot: the
// table ("Data/Squishys/squishy_spawn_result_data").

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct BuildingSpawnResult {
  std::string mergeId;   // trigger building id
  std::string resultId;  // building id dropped as a crate
  float weight = 0.0f;   // among the eligible results
  int minLevel = 0;      // lowest 0-based first-world player level at which it is eligible
};

struct BuildingSpawnResultRoot {
  std::vector<BuildingSpawnResult> buildingSpawnResult;
};

template <>
struct JsonFields<BuildingSpawnResult> {
  static constexpr auto fields = std::make_tuple(
      JsonField("mergeId", &BuildingSpawnResult::mergeId), JsonField("resultId", &BuildingSpawnResult::resultId),
      JsonField("weight", &BuildingSpawnResult::weight), JsonField("minLevel", &BuildingSpawnResult::minLevel));
};

template <>
struct JsonFields<BuildingSpawnResultRoot> {
  static constexpr auto fields =
      std::make_tuple(JsonField("buildingSpawnResult", &BuildingSpawnResultRoot::buildingSpawnResult));
};

#pragma once
// SpecialBuildingController (one per world): creating certain buildings may drop an extra crate
// holding a special building (a Park, Monument or Office), driven by two tables: the chance per
// trigger building ("Data/Squishys/squishy_spawn_chance_data") and the weighted results per trigger
// ("Data/Squishys/squishy_spawn_result_data"), both taken at construction.
//
// The trigger is a merge: the game subscribes TrySpawn to the world's merge-end event with the
// id of the building the merge made. The crate drops onto a free cell of the same world, ignoring
// the crate limit and not as a purchase; it holds no building when no cell is free.
//
// Chance: the first entry for the id with a chance above 0 draws r in [0, 100) once; r below the
// chance triggers. Choice: among the results for the id whose minLevel the first world's level
// (0-based) has reached, one is drawn by weight; the crate is "crate_normal_residential2" under the
// TierTwo better-crates booster exactly, "crate_normal_residential" otherwise. Draws come from the
// engine's one seeded random source.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/building_spawn_chance.h"
#include "game/data/building_spawn_result.h"

class CrateSpawnController;
class DataProvider;
namespace platform {
class Random;
}

class SpecialBuildingController {
 public:
  // Both must outlive the controller.
  SpecialBuildingController(CrateSpawnController& spawner, DataProvider& provider);

  // True when the draw triggered and a crate dropped.
  bool TrySpawn(std::string_view mergeId);
  // Draws the result and drops it; true when a crate dropped.
  bool ChooseSpecialBuilding(std::string_view mergeId);
  // The result id drawn for the trigger at the current level, nothing without candidates.
  std::optional<std::string> PickResult(std::string_view mergeId, platform::Random& random) const;

 private:
  CrateSpawnController& crateSpawnController;
  DataProvider& dataProvider;
  std::vector<BuildingSpawnChance> buildingSpawnChance;
  std::vector<BuildingSpawnResult> buildingSpawnResults;
};

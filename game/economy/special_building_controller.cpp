/*
 * Turns a building id into at most one extra crate. TrySpawn draws the chance, then
 * ChooseSpecialBuilding has PickResult draw a result id, looks the building up and asks the
 * spawner for the crate; a failure at any step ends the chain with false. Both tables are copied
 * at construction, and a table that cannot be loaded stays empty, so nothing is ever drawn from
 * it.
 */
#include "game/economy/special_building_controller.h"

#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/rules/weighted_pick.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

SpecialBuildingController::SpecialBuildingController(CrateSpawnController& spawner, DataProvider& provider)
    : crateSpawnController(spawner), dataProvider(provider) {
  if (const auto* chances = provider.TryGetSingleData<BuildingSpawnChanceRoot>(DataPaths::SQUISHY_SPAWN_CHANCE_DATA)) {
    buildingSpawnChance = chances->buildingSpawnChance;
  }
  if (const auto* results = provider.TryGetSingleData<BuildingSpawnResultRoot>(DataPaths::SQUISHY_SPAWN_RESULT_DATA)) {
    buildingSpawnResults = results->buildingSpawnResult;
  }
}

bool SpecialBuildingController::TrySpawn(std::string_view mergeId) {
  platform::Random& random = platform::Engine::Current().random;
  for (const BuildingSpawnChance& entry : buildingSpawnChance) {
    // An entry without a positive chance uses up no random draw, and the search goes on to a later
    // entry with the same id.
    if (entry.mergeId != mergeId || !(entry.spawnChance > 0.0f)) continue;
    const float r = random.Value() * 100.0f;
    // With a chance of 2.5, r = 1.7 triggers and r = 2.5 does not. The return ends the search
    // either way, so a failed draw gets no second try from a later entry.
    return r < entry.spawnChance && ChooseSpecialBuilding(entry.mergeId);
  }
  return false;
}

std::optional<std::string> SpecialBuildingController::PickResult(std::string_view mergeId,
                                                                 platform::Random& random) const {
  const int level = dataProvider.GetPlayerLevel(WorldType::First);
  // The two vectors grow in step, so the index picked from the weights also selects the candidate.
  std::vector<const BuildingSpawnResult*> candidates;
  std::vector<float> weights;
  for (const BuildingSpawnResult& entry : buildingSpawnResults) {
    if (entry.mergeId != mergeId || entry.minLevel > level) continue;
    candidates.push_back(&entry);
    weights.push_back(entry.weight);
  }
  const std::optional<std::size_t> picked = WeightedPick(weights, random);
  if (!picked) return std::nullopt;
  return candidates[*picked]->resultId;
}

bool SpecialBuildingController::ChooseSpecialBuilding(std::string_view mergeId) {
  const std::optional<std::string> resultId = PickResult(mergeId, platform::Engine::Current().random);
  if (!resultId) return false;
  const BuildingVO* building = dataProvider.GetBuildingById(*resultId);
  // The result table can name an id the catalogue lacks; the trigger is then spent without a
  // crate.
  if (building == nullptr) {
    platform::LogWarning("SpecialBuildingController: the catalogue has no building '" + *resultId + "'");
    return false;
  }
  const std::string_view crateId = dataProvider.HasPurchasedTierTwoBetterCratesIncrease()
                                       ? CrateIds::CRATE_NORMAL_RESIDENTIAL_ID2
                                       : CrateIds::CRATE_NORMAL_RESIDENTIAL_ID;
  return crateSpawnController.SpawnCrate(*building, true, crateId, false);
}

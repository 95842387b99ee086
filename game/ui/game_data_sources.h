#pragma once
// GameDataSources: what GameDataContext reads from the rest of the game, as injected functions.
//
// The context formats and publishes; the rules it shows (levels, prices, purchase conditions,
// booster state, the displayed world) belong to the data provider, the stackable service and the
// world manager. Each member stands for one of their operations and is named after it; start-up
// fills them in from those services. An operation whose sources are not all set publishes
// nothing and logs one warning per missing source (GameDataContext).

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/building_data.h"
#include "game/data/mystery_box_data.h"
#include "game/data/player_data.h"
#include "game/grid/building_type.h"
#include "game/grid/world_type.h"

struct GameDataSources {
  // ---- data provider: the live record and the configuration
  // The one live player record; null before it is loaded.
  std::function<PlayerData*()> playerData;
  // Writes the player record through the save gate (DataProvider::PersistPlayerData).
  std::function<void()> persistPlayerData;
  // crateSpawnTime of the second world's configuration ("Data/second_world_data"), seconds.
  std::function<float()> secondWorldCrateSpawnTime;
  // The mystery box table entry with that crate id, when there is one (GetMysteryBoxDataOfType).
  std::function<std::optional<MysteryBoxData>(std::string_view crateId)> getMysteryBoxDataOfType;

  // ---- data provider: progression and shop rules
  std::function<int(WorldType)> getPlayerLevel;  // 0-based
  // The experience at which the 0-based `level` starts, -1 when the table has no such level.
  std::function<int(int level, WorldType)> getExperienceRequired;
  std::function<bool(WorldType)> hasReachedMaxLevel;
  // Buildings of the type sold in the world's shop, in configuration order
  // (GetAllPurchasableBuildingsOfType(type, world)).
  std::function<std::vector<BuildingVO>(BuildingType, WorldType)> getAllPurchasableBuildingsOfType;
  std::function<float(std::string_view buildingId)> getPurchaseCostOfBuildingId;
  std::function<bool(std::string_view buildingId)> hasMetPurchaseConditionForBuildingId;
  std::function<bool(std::string_view buildingId)> isBuildingUnlocked;

  // ---- stackable service (double gold production)
  // EnableGoldProduction[world].
  std::function<bool(WorldType)> isGoldProductionEnabled;
  // RemainingTime[world], seconds.
  std::function<float(WorldType)> getDoubleProductionRemainingTime;
  // Adds a listener to OnTimeUpdate(remainingTime, world).
  std::function<void(std::function<void(int remainingTime, WorldType world)>)> subscribeTimeUpdate;

  // ---- world manager and clock
  std::function<WorldType()> activeWorld;     // World.ActiveWorld
  std::function<std::int64_t()> utcNowTicks;  // universal time, 100 ns ticks since 0001-01-01
};

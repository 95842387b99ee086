#pragma once
// GameConfig: one world's tuning ("Data/gameConfig" for the first world, "Data/second_world_data"
// for the second). Values that concern the game as a whole are read from the first world's copy.

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct GameConfig {
  DovraIntVector2 gridSize;  // cells: x columns by y rows
  DovraVector2 gridStartPos;
  std::string cellPrefabPath;
  float cellSpacingFactor = 0.0f;
  float cameraZoomOutTime = 0.0f;  // seconds; also the delay of the grid's step after cells unlock
  float experienceTrailTime = 0.0f;
  float maxOfflineTime = 0.0f;  // seconds of time away that offline accumulation counts at most
  int showDropIncreaseLevel = 0;
  std::vector<std::string> layerPriority;  // engine layers, preferred first when picking
  float crateSpawnTime = 0.0f;             // seconds between two crate drops
  float fasterCratesTime = 0.0f;           // seconds the faster-crates booster lasts
  int maxCrates = 0;                       // unopened crates allowed on the grid at once
  bool spawnSpecialBuildings = false;
  float crateShakeWaitTime = 0.0f;  // seconds between two attention shakes of a crate
  float expFXTime = 0.0f;           // seconds of the experience-gain effect
  float interstitialCoolDownTime = 0.0f;
  float interstitialCoolDownTime2 = 0.0f;

  // Not read from the document: the members the game cannot run without that the document left
  // out (RequiredMembers), noted when it is decoded so the validator can say "missing" rather than
  // report the default it left.
  std::vector<std::string> missingMembers;
  static constexpr const char* RequiredMembers[] = {"gridSize", "cellSpacingFactor", "maxOfflineTime", "crateSpawnTime",
                                                    "maxCrates"};
  // Largest grid the game keeps playable (memory, start-up time and a readable screen).
  static constexpr int MaxGridSide = 64;
};

template <>
struct JsonFields<GameConfig> {
  static constexpr auto fields = std::make_tuple(
      JsonField("gridSize", &GameConfig::gridSize), JsonField("gridStartPos", &GameConfig::gridStartPos),
      JsonField("cellPrefabPath", &GameConfig::cellPrefabPath),
      JsonField("cellSpacingFactor", &GameConfig::cellSpacingFactor),
      JsonField("cameraZoomOutTime", &GameConfig::cameraZoomOutTime),
      JsonField("experienceTrailTime", &GameConfig::experienceTrailTime),
      JsonField("maxOfflineTime", &GameConfig::maxOfflineTime),
      JsonField("showDropIncreaseLevel", &GameConfig::showDropIncreaseLevel),
      JsonField("layerPriority", &GameConfig::layerPriority), JsonField("crateSpawnTime", &GameConfig::crateSpawnTime),
      JsonField("fasterCratesTime", &GameConfig::fasterCratesTime), JsonField("maxCrates", &GameConfig::maxCrates),
      JsonField("spawnSpecialBuildings", &GameConfig::spawnSpecialBuildings),
      JsonField("crateShakeWaitTime", &GameConfig::crateShakeWaitTime), JsonField("expFXTime", &GameConfig::expFXTime),
      JsonField("interstitialCoolDownTime", &GameConfig::interstitialCoolDownTime),
      JsonField("interstitialCoolDownTime2", &GameConfig::interstitialCoolDownTime2));
};

#pragma once
// A player record as a long session leaves it, held in memory: 48 buildings and crates per world,
// discoveries and purchases of many ids, every timer set. The record benchmarks write this one.

#include <memory>
#include <string>

#include "game/data/player_data.h"
#include "game/data/player_data_json.h"

// A record as a long session leaves it: 48 buildings and crates per world, discoveries and
// purchases of many ids, every timer set.
inline std::unique_ptr<PlayerData> FullRecord() {
  auto record = DecodePlayerDataText(R"({"playerBuildings": []})");
  for (int world = 0; world < 2; ++world) {
    const auto type = static_cast<WorldType>(world);
    record->SetPlayerCurrency(123456789.25 * (world + 1), type);
    record->SetExperience(54321 + world, type);
    for (int i = 0; i < 48; ++i) {
      auto building = std::make_shared<PlayerBuilding>();
      const bool crate = i % 6 == 5;
      building->SetWorldType(type);
      building->SetEntityId(world * 48 + i);
      building->SetGridPosition(DovraIntVector2(i % 8, i / 8));
      building->SetType(static_cast<BuildingType>(1 + i % 6));
      building->SetLevel(i % 30);
      building->SetIsCrate(crate);
      if (crate) {
        building->SetCrateId("crate_normal_residential");
      } else {
        building->SetBuildingId("residential_" + std::to_string(i % 30));
        building->SetCurrGenSpawnTimeRemaining(2.5f + static_cast<float>(i));
        building->SetFreezeBegin(638396640000000000 + i);
        building->SetFreezeEnd(638396640000000000 + 1200000000 + i);
      }
      record->AddPlayerBuilding(std::move(building));
    }
  }
  for (int i = 0; i < 60; ++i) {
    record->AddUnlockedBuildingId("building_" + std::to_string(i));
    record->AddBuildingPurchaseCount("building_" + std::to_string(i), i);
  }
  return record;
}


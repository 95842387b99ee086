#pragma once
// WorldDump: the state of the worlds as JSON, for the headless driver's dump and for tests.
//
//   { "activeWorld": "First",
//     "worlds": [ { "type": "First", "isActive": true,
//                   "grid": { "size": {"x": 6, "y": 8},
//                             "cells": [ {"x": 0, "y": 0, "unlocked": false, "tempLocked": false}, ... ] },
//                   "entities": [ { "id": 0, "kind": "building", "buildingId": "residential_0",
//                                   "crateId": "", "type": "Residential", "level": 0, "x": 1, "y": 3,
//                                   "nextPayoutTime": 105.0, "party": false, "frozen": "None" }, ... ] } ] }
//
// Cells are in the grid's creation order, entities in the world manager's order (those of the
// world only). "kind" is "mysteryBox", "crate" or "building"; a crate's buildingId, type and level
// are those of the building it opens into; "nextPayoutTime" (game clock seconds) is null without
// production; "frozen" is the freeze cycle's state by the device clock.

#include <span>
#include <string>

#include "game/entities/frozen_house_state.h"

#include <nlohmann/json.hpp>

class GameEntity;
class World;

class WorldDump {
 public:
  WorldDump() = delete;

  static nlohmann::json DescribeWorlds(std::span<const World* const> worlds);
  static nlohmann::json DescribeWorld(const World& world);
  static nlohmann::json DescribeEntity(const GameEntity& entity);
  // "None", "CoolDown", "Freezing" or "Frozen".
  static std::string FrozenText(FrozenHouseState state);
};

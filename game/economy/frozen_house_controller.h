#pragma once
// FrozenHouseController: the freeze cycle of one world, for a world that owns one (the game's
// start-up makes none, so there only states restored from the save take effect). One house at a
// time is given a cycle: two minutes of cool-down, then freezing until its building's freezeTime
// has passed since the start of the cycle, then frozen. A new cycle goes to a random unfrozen house
// of the lowest level that has one, and never while a house is cooling down or freezing. Merging a
// house in any state but None breaks the ice ("breakFX") and starts the next cycle at once; a crate
// opened while no house is in a cycle starts one. The times of a started cycle are copied into the
// house's saved record and the record is written, so the state survives a restart.
//
// Execute (at most every 100 ms, by wall time) moves the freeze animations on and starts a cycle
// when none runs; the owner drives it from its frame.

#include <cstdint>

#include "game/economy/world_event_subscription.h"
#include "game/entities/game_entity.h"

class DataProvider;
class World;

class FrozenHouseController {
 public:
  static constexpr int CoolDownTime = 2;  // minutes
  static constexpr std::int64_t ExecuteIntervalTicks = 100 * 10'000;  // 100 ms
  static constexpr const char* BreakFX = "breakFX";

  explicit FrozenHouseController(World& world);
  ~FrozenHouseController();
  FrozenHouseController(const FrozenHouseController&) = delete;
  FrozenHouseController& operator=(const FrozenHouseController&) = delete;

  void Initialize();
  void Execute();
  void AssignFreezingBuilding();
  void CheckForNewFreezingHouse();
  GameEntity* FindNextFreezingBuilding();
  void FreezeBuilding(std::int64_t now);
  int GetFreezeCooldown(int entityId) const;
  void UpdateFreezeAnimation();

  void OnMergeHandler(GameEntity& dragged, GameEntity& collided);
  void OnCrateOpenHandler(GameEntity& building);
  void OnMoveHandler() {}

  GameEntity* FreezingHouse() const { return _freezingHouse.Get(); }

 private:
  std::vector<GameEntity*> BuildingEntities() const;
  std::int64_t Now() const;

  World& _world;
  DataProvider& _dataProvider;
  std::int64_t _lastExecuteTime = -1;
  GameEntityHandle _freezingHouse;
  WorldEventSubscription events;
};

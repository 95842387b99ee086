#pragma once
// World: one playable area. It owns its configuration, its grid and one instance of each
// per-world gameplay controller, and runs those controllers in a fixed order while it is playable.
// Exactly one world is displayed at a time (ActiveWorld); both keep running while playable, so
// crates and gold keep coming in the world that is not shown.
//
// Module note: the worlds live in game/worlds, apart from the grid value types in game/world,
// because they build on the entities and the data provider, and game/data itself builds on
// game/world.
//
// Controllers. Each controller property is a WorldController<T> set by the game's start-up; a
// property left empty is skipped everywhere. RegisterControllers fixes the order in which their
// initialize and execute steps run. The party-house and frozen-house controllers are driven by
// their own events and are not registered.
//
// Opening the second world. World Second becomes playable once the real level of world First
// reaches SunsetWorldActivationLevel (7), at start or on the level change; the first time ever
// ("isSunsetUnlock") it announces itself with the "NEW AREA" popup (through SetInfoNotices).

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "game/data/game_config.h"
#include "framework/common/multicast_event.h"
#include "game/entities/game_entity.h"
#include "game/grid/world_type.h"
#include "game/worlds/no_info_notices.h"
#include "game/worlds/w_grid_controller.h"
#include "game/worlds/world_controller.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/ecs/systems.h"

class BackgroundSpawnController;
class CameraSizeController;
class CapacityController;
class CrateOpenerController;
class CrateSpawnController;
class DataProvider;
class DraggingController;
class FrozenHouseController;
class GameController;
class GiftBoxReplenishController;
class GoldPerMinuteController;
class IViewStack;
class IWorldDataContext;
class MergeComboController;
class MergeHighlighterController;
class PartyHouseController;
class QuenbyNavigationController;
class SoftCurrencyGenerationController;
class SpecialBuildingController;
class WorldManager;

class World : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  // Real level of world First at which world Second opens.
  static constexpr int SunsetWorldActivationLevel = 7;
  // Real level (of either world) from which the prestige button shows.
  static constexpr int PrestigeMaxLevel = 20;
  static constexpr const char* NewAreaTitle = "NEW AREA";
  static constexpr const char* NewAreaText = "SQUISHY EGGS\nUNLOCKED!";
  static constexpr const char* NewAreaImage = "onSunset";

  // The displayed world; First until set.
  static WorldType ActiveWorld();
  // Stores the world, then raises WorldChangeEventHandler with the previous one (also when it does
  // not change).
  static void SetActiveWorld(WorldType world);
  // Argument: the world displayed before.
  static inline MulticastEvent<WorldType> WorldChangeEventHandler;
  // The first world displayed again and no world-change listener left (a restart of the game).
  static void ResetClassState() {
    _activeWorld = WorldType::First;
    WorldChangeEventHandler.Clear();
  }
  // "" while world First is displayed, else `prefix` followed by the displayed world's name.
  static std::string GetWorldTypeString(std::string_view prefix);

  // Reads the world's configuration ("Data/gameConfig" for First, "Data/second_world_data" for
  // Second) and creates its grid; std::out_of_range for any other type. The data provider comes
  // from the world manager; the context may be null (a NullViewStack ignores panels); `coreGameSystem` (the
  // game's system list) is kept for the controllers that need it and may be null.
  World(WorldType type, ::WorldManager& worldManager, IWorldDataContext* gameDataContext,
        IViewStack& navigationController, ::CameraSizeController& cameraSizeController,
        platform::Systems* coreGameSystem);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  WorldType Type;
  WorldController<WGridController> GridController;
  IViewStack* NavigationController;  // never null; a test may point it at a recording stack
  // Where this world and its grid show their messages ("NEW AREA", "LEVEL UP!"); both keep
  // NoInfoNotices until one is given. `notices` must outlive the world.
  void SetInfoNotices(IInfoNotices& notices);
  GameConfig WorldConfig;
  ::WorldManager& WorldManager;

  WorldController<::BackgroundSpawnController> BackgroundSpawnController;
  WorldController<::CapacityController> CapacityController;
  WorldController<::CrateOpenerController> CrateOpenerController;
  WorldController<::CrateSpawnController> CrateSpawnController;
  WorldController<::DraggingController> DraggingController;
  WorldController<::FrozenHouseController> FrozenHouseController;
  WorldController<::GameController> GameController;
  WorldController<::GiftBoxReplenishController> GiftBoxReplenishController;
  WorldController<::GoldPerMinuteController> GoldPerMinuteController;
  WorldController<::QuenbyNavigationController> QuenbyNavigationController;
  WorldController<::MergeComboController> MergeComboController;
  WorldController<::MergeHighlighterController> MergeHighlightController;
  WorldController<::PartyHouseController> PartyHouseController;
  WorldController<::SoftCurrencyGenerationController> SoftCurrGenController;
  WorldController<::SpecialBuildingController> SpecialBuildingController;

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }
  const std::string& ConfigPath() const { return _configPath; }
  platform::Systems* CoreGameSystem() const { return _coreGameSystem; }
  ::CameraSizeController& GetCameraSizeController() const { return _cameraSizeController; }

  // Files the controller under each step it has; null (or one with neither step) adds nothing.
  template <class T>
  void RegisterController(T* system) {
    if (system == nullptr) return;
    if constexpr (std::is_polymorphic_v<T>) {
      AddSteps(dynamic_cast<platform::IInitializeSystem*>(system), dynamic_cast<platform::IExecuteSystem*>(system));
    }
  }
  template <class T>
  void RegisterController(const WorldController<T>& controller) {
    AddSteps(controller.InitializeStep(), controller.ExecuteStep());
  }
  void RegisterController(std::nullptr_t) {}
  // Grid, merge highlight, dragging, game, crate spawn, crate opener, gold production, special
  // buildings, background spawn, gold per minute, capacity, gift box, merge combo.
  void RegisterControllers();

  // Every registered initialize step in order, then CheckForActivation.
  void Initialize() override;
  // Every registered execute step in order, only while the world is playable.
  void Execute() override;
  void CheckForActivation();
  void AfterInit() { CheckForActivation(); }
  // Level listener of world Second: opens it when world First reaches the activation level.
  void OnActivateHandler(int oldLevel, int level, WorldType worldType);

  std::vector<GameEntity*> GetAllBuildingEntities() const;
  std::vector<GameEntity*> GetAllCrateEntities() const;
  // All of the world manager's entities, of every world.
  std::vector<GameEntity*> GetAllEntities() const;
  // Waiting crates and mystery boxes of `worldType`.
  int GetCrateCount(WorldType worldType) const;

 private:
  void AddSteps(platform::IInitializeSystem* initialize, platform::IExecuteSystem* execute);
  DataProvider& Data() const;
  void Publish(void (IWorldDataContext::*update)(bool), bool value) const;

  static inline WorldType _activeWorld = WorldType::First;

  ::CameraSizeController& _cameraSizeController;
  std::string _configPath;
  IWorldDataContext* _gameDataContext;
  platform::Systems* _coreGameSystem;
  std::vector<platform::IInitializeSystem*> _initializeSystems;
  std::vector<platform::IExecuteSystem*> _executeSystems;
  bool _isActive = false;
  NoInfoNotices noInfoNotices;
  IInfoNotices* infoNotices = &noInfoNotices;
};

#pragma once
// GoldPerMinuteController: the current gold rate of both worlds for the HUD, from every producing
// building that is not a crate. Published per second with SetGoldPerSec; the first world's rate
// is doubled while its double production runs, the second world's never.

#include "framework/common/multicast_event.h"
#include "game/grid/world_type.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class GameDataContext;
class StackableService;
class World;
class WorldManager;

class GoldPerMinuteController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  // Change of the first world's published rate that raises CurrencyPerMinuteChangeHandler.
  static constexpr double ChangeThreshold = 0.001;

  // The manager outlives the controller; the context and the service may be null.
  GoldPerMinuteController(WorldManager& worldManager, GameDataContext* gameDataContext, World& world,
                          const StackableService* stackableService);

  // Argument: the first world's gold per second (despite the name).
  MulticastEvent<double> CurrencyPerMinuteChangeHandler;

  void Initialize() override {}
  void Execute() override;

 private:
  WorldManager& worldManager;
  GameDataContext* gameDataContext;
  World& world;
  const StackableService* stackableService;
};

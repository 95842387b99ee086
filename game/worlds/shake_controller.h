#pragma once
// ShakeController: makes waiting crates wiggle at intervals so the player notices them. Each frame,
// over every world, each entity with a Shake component whose time has come and that has an
// animation controller gets the trigger "Shake" and its next time one wait later; one without an
// animation controller never shakes.

#include "platform/ecs/i_execute_system.h"

class WorldManager;

class ShakeController : public platform::IExecuteSystem {
 public:
  static constexpr const char* ShakeTrigger = "Shake";

  explicit ShakeController(WorldManager& worldManager);

  void Execute() override;

 private:
  WorldManager& worldManager;
};

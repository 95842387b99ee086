#pragma once
// WorldChangeController: when the displayed world changes, the main camera glides across to it
// over one second, the camera size controller refits size and height for it, and the binding
// context is told which world is shown.
//
// The camera's x for each world is where the size controller frames that world's open cells; the
// size controller places x at once, so the glide takes over x (started after the refit, it is
// applied after the refit's own steps each frame) and ends exactly there.

#include <cstdint>

#include "game/grid/world_type.h"

class CameraSizeController;
class GameDataContext;

class WorldChangeController {
 public:
  static constexpr float GlideSeconds = 1.0f;

  // Both must outlive the controller; it listens to World::WorldChangeEventHandler.
  WorldChangeController(GameDataContext& gameDataContext, CameraSizeController& cameraSizeController);
  ~WorldChangeController();
  WorldChangeController(const WorldChangeController&) = delete;
  WorldChangeController& operator=(const WorldChangeController&) = delete;

  void OnWorldChanged(WorldType oldtype);

 private:
  GameDataContext& context;
  CameraSizeController& cameras;
  std::uint64_t listener = 0;
};

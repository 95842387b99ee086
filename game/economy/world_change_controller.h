#pragma once
// WorldChangeController: what a switch of the displayed world changes outside the navigation
// controller. On every world change the binding context is told which world is shown (so the
// HUD's per-world widgets follow) and the camera frames the new world's open cells.
//
// Listens to World::WorldChangeEventHandler from construction until destruction.

#include "game/grid/world_type.h"

class CameraSizeController;
class GameDataContext;

class WorldChangeController {
 public:
  WorldChangeController(GameDataContext& gameDataContext, CameraSizeController& cameraSizeController);
  ~WorldChangeController();
  WorldChangeController(const WorldChangeController&) = delete;
  WorldChangeController& operator=(const WorldChangeController&) = delete;

  void OnWorldChanged(WorldType previous);

 private:
  GameDataContext& context;
  CameraSizeController& cameras;
};

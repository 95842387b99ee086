#pragma once
// WorldChangeController: what a switch of the displayed world changes outside the navigation
// controller. On every world change the binding context is told which world is shown (so the
// HUD's per-world widgets follow) and the camera frames the new world's open cells: size and height
// glide over the size controller's zoom, and the main camera glides across to the new world's x
// over GlideSeconds (the size controller jumps x on its first step; the glide, started after it,
// takes over x each frame and ends exactly where the size controller puts it).
//
// Listens to World::WorldChangeEventHandler from construction until destruction.

#include "game/grid/world_type.h"

class CameraSizeController;
class GameDataContext;

class WorldChangeController {
 public:
  static constexpr float GlideSeconds = 1.0f;

  WorldChangeController(GameDataContext& gameDataContext, CameraSizeController& cameraSizeController);
  ~WorldChangeController();
  WorldChangeController(const WorldChangeController&) = delete;
  WorldChangeController& operator=(const WorldChangeController&) = delete;

  void OnWorldChanged(WorldType previous);

 private:
  GameDataContext& context;
  CameraSizeController& cameras;
};

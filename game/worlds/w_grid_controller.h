#pragma once
// WGridController: the grid of one world, built from that world's configuration. Its initialize
// step (registered first among the world's systems) creates the cells and their tiles.
//
// Cells are made row by row (y from 0), x fastest. Their tiles hang under one parent object named
// "Grid_Sized_<world>_<columns>_<rows>" ("Grid_Sized_First_6_8") placed at (gridStartPos.x, 0,
// gridStartPos.y); the tile of (x, y) sits at local (cellSpacingFactor · x, cellSpacingFactor · y,
// 0). When the tile template does not load, an empty object named "Cell_<x>_<y>" stands in, so
// every cell still has a position.

#include <optional>

#include "game/data/game_config.h"
#include "game/worlds/camera_framing.h"
#include "game/worlds/base_grid_controller.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/object_ref.h"

class WGridController : public BaseGridController, public platform::IInitializeSystem {
 public:
  // The data provider comes from the world manager; the context, the view stack and the camera
  // controller may be null.
  WGridController(WorldType type, const GameConfig& worldConfig, ::WorldManager& worldManager,
                  IWorldDataContext* gameDataContext, IViewStack& navigationController,
                  ::CameraSizeController* cameraSizeController);

  // Creates the cells (see the header comment). Meant to run once.
  void Initialize() override;
  // What the camera frames: the boxes of the unlocked cells and of all cells in scene units (each
  // cell one cellSpacingFactor square around its tile) and the cell width; nothing before the
  // cells exist or while none is unlocked.
  std::optional<FramingArea> CameraArea() const;
  // Fits the camera to the displayed world at once.
  void UpdateSizeAndPositionInstant();

  const GameConfig& WorldConfig() const { return _worldConfig; }
  platform::ObjectRef GridParent() const { return gridParent; }

 private:
  GameConfig _worldConfig;
  bool hasTileTemplate = false;
  platform::ObjectRef gridParent;
};

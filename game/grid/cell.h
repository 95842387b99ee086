#pragma once
// Cell: one grid cell, owned by its world's grid controller.

#include "game/grid/dovra_int_vector2.h"
#include "game/grid/world_type.h"
#include "platform/scene/object_ref.h"

struct Cell {
  platform::ObjectRef view;  // the cell's tile, carrying its GridCellController
  DovraIntVector2 coordinate;
  bool isUnlocked = false;    // the player may use the cell
  bool isTempLocked = false;  // an entity is sliding onto the cell
  WorldType type = WorldType::First;
};

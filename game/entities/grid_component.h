#pragma once
// GridComponent: where the entity stands. Only the anchor cell (gridPosition) counts for occupancy.

#include "game/grid/dovra_int_vector2.h"
#include "platform/ecs/entity_component.h"

class GridComponent : public platform::EntityComponent {
 public:
  DovraIntVector2 dimensions;    // footprint in cells
  DovraIntVector2 gridPosition;  // anchor cell
};

#pragma once
// TerrainDropPoint: the drop point under the pointer, on the "Terrain" layer (the zero point when
// the ray meets no terrain).

#include "game/gameplay/dragging_controller.h"
#include "game/gameplay/i_drop_point_source.h"

class TerrainDropPoint final : public IDropPointSource {
 public:
  platform::Vector3 DropPoint() const override { return DraggingController::GetMouseTerrainPos(); }
};

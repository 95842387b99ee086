#pragma once
// IBuildingImageSource: the picture the discovery panel shows for a building, from the building
// image table (by the building's level and world). NoBuildingImages answers a null sprite until
// the table is wired.

#include "game/data/building_data.h"
#include "platform/scene/sprite.h"

class IBuildingImageSource {
 public:
  virtual ~IBuildingImageSource() = default;

  // A null sprite when the table has no picture for it.
  virtual platform::SpriteRef ImageOf(const BuildingVO& building) const = 0;
};

#pragma once
// NoBuildingImages: a building image table with no pictures; panels show their empty frame.

#include "game/data/i_building_image_source.h"

class NoBuildingImages final : public IBuildingImageSource {
 public:
  platform::SpriteRef ImageOf(const BuildingVO& /*building*/) const override { return nullptr; }
};

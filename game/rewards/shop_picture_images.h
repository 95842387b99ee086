#pragma once
// ShopPictureImages: a building's picture as the shop shows it ("Sprites/Shop/<id>"), for panels
// that show a single building. A building without a picture gives a null sprite (the panel keeps
// its old one).

#include "game/data/i_building_image_source.h"

class ShopPictureImages final : public IBuildingImageSource {
 public:
  static constexpr const char* Folder = "Sprites/Shop/";

  platform::SpriteRef ImageOf(const BuildingVO& building) const override;
};

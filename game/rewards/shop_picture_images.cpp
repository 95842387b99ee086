#include "game/rewards/shop_picture_images.h"

#include <string>

#include "platform/app/engine.h"

platform::SpriteRef ShopPictureImages::ImageOf(const BuildingVO& building) const {
  // Ids come from the shipped catalogue; one that could leave the folder is not looked up.
  if (building.id.empty() || building.id.find('/') != std::string::npos || building.id.find("..") != std::string::npos) {
    return nullptr;
  }
  return platform::Engine::Current().sprites.Load(std::string(Folder) + building.id);
}

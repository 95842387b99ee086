#pragma once
// CrateComponent: a waiting crate and the building it opens into.

#include <string>

#include "game/data/building_data.h"
#include "platform/ecs/entity_component.h"

class CrateComponent : public platform::EntityComponent {
 public:
  std::string crateId;
  std::string cratePrefabPath;
  BuildingVO buildingData;  // a copy of the catalogue entry the crate opens into
  bool wasPurchased = false;
};

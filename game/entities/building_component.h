#pragma once
// BuildingComponent: which catalogue building the entity is.

#include <string>

#include "game/grid/building_type.h"
#include "platform/ecs/entity_component.h"

class BuildingComponent : public platform::EntityComponent {
 public:
  BuildingType buildingType = BuildingType::None;
  std::string id;  // catalogue id, e.g. "residential_1"
  int level = 0;
  std::string prefabPath;  // template of the building's scene object
};

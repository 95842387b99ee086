#pragma once
// MysteryBoxComponent: marks a crate as a mystery box; its template wins over the crate's.

#include <string>

#include "platform/ecs/entity_component.h"

class MysteryBoxComponent : public platform::EntityComponent {
 public:
  std::string prefabPath;
  std::string crateId;
};

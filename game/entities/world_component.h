#pragma once
// WorldComponent: the world whose grid the entity belongs to.

#include "game/grid/world_type.h"
#include "platform/ecs/entity_component.h"

class WorldComponent : public platform::EntityComponent {
 public:
  ::WorldType WorldType = ::WorldType::First;
};

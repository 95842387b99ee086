#pragma once
// PartyHouseComponent: whether the building is the party house of its neighbourhood.

#include "platform/ecs/entity_component.h"

class PartyHouseComponent : public platform::EntityComponent {
 public:
  bool HavingFun = false;
};

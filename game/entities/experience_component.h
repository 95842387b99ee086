#pragma once
// ExperienceComponent: the experience a merge into this building gives.

#include "platform/ecs/entity_component.h"

class ExperienceComponent : public platform::EntityComponent {
 public:
  int expGain = 0;
};

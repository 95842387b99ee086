#pragma once
// ShakeComponent: when a waiting crate next wiggles for attention.

#include "platform/ecs/entity_component.h"

class ShakeComponent : public platform::EntityComponent {
 public:
  float shakeWaitTime = 0.0f;  // seconds between two shakes
  double nextShakeTime = 0.0;  // game clock seconds
};

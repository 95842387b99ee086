#pragma once
// AnimatorComponent: the animation controller found in the entity's scene object or its children.
// Held by handle: the scene object is rebuilt when a crate opens and destroyed with the entity.

#include "platform/ecs/entity_component.h"
#include "platform/scene/animator.h"
#include "platform/scene/component.h"

class AnimatorComponent : public platform::EntityComponent {
 public:
  platform::ComponentRef<platform::Animator> animator;
};

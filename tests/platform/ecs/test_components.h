#pragma once
// A small pool shape shared by the entity store tests: three named slots and their components.

#include <string>
#include <vector>

#include "platform/ecs/entity_component.h"

namespace ecs_test {

enum Slot : int { kPosition = 0, kHealth = 1, kTag = 2 };

inline std::vector<std::string> SlotNames() { return {"Position", "Health", "Tag"}; }

struct PositionComponent : platform::EntityComponent {
  int x = 0;
  int y = 0;
};

struct HealthComponent : platform::EntityComponent {
  int points = 0;
  // Never set by the tests' add helpers, like a field an add operation leaves alone.
  long long coolDown = 0;
};

struct TagComponent : platform::EntityComponent {
  std::string label;
};

}  // namespace ecs_test

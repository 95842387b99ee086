#include "platform/ecs/systems.h"

namespace platform {

// Indexed loops: a step may add systems, which would invalidate iterators.
void Systems::Initialize() {
  for (std::size_t i = 0; i < initializeSystems_.size(); ++i) initializeSystems_[i]->Initialize();
}

void Systems::Execute() {
  for (std::size_t i = 0; i < executeSystems_.size(); ++i) executeSystems_[i]->Execute();
}

}  // namespace platform

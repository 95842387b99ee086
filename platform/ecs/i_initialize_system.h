#pragma once
// IInitializeSystem: a system with a step run once at start-up, before the first frame.

namespace platform {

class IInitializeSystem {
 public:
  virtual ~IInitializeSystem() = default;
  virtual void Initialize() = 0;
};

}  // namespace platform

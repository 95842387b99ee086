#pragma once
// IExecuteSystem: a system with a step run once per frame.

namespace platform {

class IExecuteSystem {
 public:
  virtual ~IExecuteSystem() = default;
  virtual void Execute() = 0;
};

}  // namespace platform

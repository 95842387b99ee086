#pragma once
// The optional definition of a service's sub-context, initialised and validated while the service
// is AWAKING, before its own Awake.

#include <string>

class ISubContextDef {
 public:
  virtual ~ISubContextDef() = default;

  virtual void Init() = 0;
  // Fills i_notValidatedReason when the definition is not valid.
  virtual bool Validate(std::string& i_notValidatedReason) = 0;
};

#pragma once
// IContextComponent: what the context registry needs from a scene component that hands a
// context to the bindings below it. The scene's context component implements it; the registry
// only reads its target id and fills in a missing context (ContextManager::RefreshContextComponents).

#include <memory>
#include <string>

class Context;

class IContextComponent {
 public:
  virtual ~IContextComponent() = default;
  // The id of the context it wants, as configured.
  virtual std::string GetTargetContextId() const = 0;
  virtual bool HasContext() const = 0;
  virtual void AssignContext(std::shared_ptr<Context> context) = 0;
};

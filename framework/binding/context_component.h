#pragma once
// ContextComponent: hands a binding context to the bindings below it. It takes the context
// registered under `targetContextId` when it is created; when that context is registered later,
// ContextManager::RefreshContextComponents fills it in, and the bindings below that had no
// context yet finish their set-up then (otherwise they would stay blank for the whole run).
//
// Template form (registered as "ContextComponent"): { "type": "ContextComponent", "context": "gamedata" }

#include <memory>
#include <string>
#include <string_view>

#include "framework/binding/context.h"
#include "framework/binding/i_context_component.h"
#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class ContextManager;

class ContextComponent : public platform::Component, public IContextComponent {
 public:
  static constexpr std::string_view TypeName = "ContextComponent";
  static void Register(platform::TemplateLibrary& templates);

  // Lets `manager` find every context component of the current engine's scene.
  static void InstallFinder(ContextManager& manager);

  std::string targetContextId;

  // Before the bindings below wake, so they find the context at once.
  int CreationOrder() const override { return -50; }
  void Awake() override;

  const std::shared_ptr<Context>& GetContext() const { return internalContext; }
  std::string GetContextName() const { return internalContext ? internalContext->ContextId() : std::string(); }
  std::string GetTargetContextId() const override { return targetContextId; }
  bool HasContext() const override { return internalContext != nullptr; }
  void AssignContext(std::shared_ptr<Context> context) override;

 private:
  std::shared_ptr<Context> internalContext;
};

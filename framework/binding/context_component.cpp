/*
 * Creates context components from template data and gets each one its context by one of two
 * routes. Awake looks the target id up in the shared registry; AssignContext takes a context that
 * was registered later, reached through the finder InstallFinder gives the manager. Only the
 * second route pushes the context down to the bindings.
 */
#include "framework/binding/context_component.h"

#include <utility>

#include "framework/binding/component_binding.h"
#include "framework/binding/context_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void ContextComponent::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
    auto component = std::make_unique<ContextComponent>();
    component->targetContextId = data.value("context", std::string());
    return std::unique_ptr<platform::Component>(std::move(component));
  });
}

void ContextComponent::InstallFinder(ContextManager& manager) {
  manager.SetContextComponentFinder([] {
    std::vector<IContextComponent*> found;
    if (!platform::Engine::HasCurrent()) return found;
    for (ContextComponent* component : platform::Engine::Current().GetScene().FindObjectsOfType<ContextComponent>(true)) {
      found.push_back(component);
    }
    return found;
  });
}

void ContextComponent::Awake() {
  // A context assigned before waking is kept. An unregistered id leaves this null, so a later
  // refresh still sees a component to fill.
  if (!internalContext) internalContext = ContextManager::Inst()[targetContextId];
}

void ContextComponent::AssignContext(std::shared_ptr<Context> context) {
  if (!context) return;
  internalContext = std::move(context);
  for (ComponentBinding* binding : Object().GetComponentsInChildren<ComponentBinding>(true)) {
    if (!binding->ComponentContext()) binding->SetContext(internalContext);
  }
}

/*
 * Builds the component from template data and reaches the bindings below it by searching its
 * object's children: once at start for the stored list, and afresh, inactive ones included, for
 * each path refresh.
 */
#include "framework/binding/root_path_component.h"

#include <memory>
#include <utility>

#include "framework/binding/component_binding.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

void RootPathComponent::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext&) {
    auto component = std::make_unique<RootPathComponent>();
    component->SetRootPath(data.value("rootPath", std::string()));
    return std::unique_ptr<platform::Component>(std::move(component));
  });
}

// The list is a snapshot of raw pointers; bindings added later are not in it.
void RootPathComponent::Start() { components = Object().GetComponentsInChildren<ComponentBinding>(false); }

void RootPathComponent::RefreshChildPaths() {
  for (ComponentBinding* binding : Object().GetComponentsInChildren<ComponentBinding>(true)) binding->RefreshPath();
}

#pragma once
// What the bindings' template loaders share: the common members ("path", "indexPath"), references
// to other objects of the same template by their path from its root, and the registration of a
// binding type under its type name.
//
// A binding type T registers with RegisterBinding<T>; when it has a static
//   void LoadMembers(const nlohmann::json& data, T& binding, platform::TemplateContext& ctx);
// that reads its own members too.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/object_ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

namespace binding_template {

// The object named by `data[key]`; an absent or non-text member leaves `target` unset.
inline void ResolveRef(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx,
                       platform::ObjectRef& target) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_string()) return;
  ctx.ResolveObject(found->get<std::string>(), [&target](platform::SceneObject* object) {
    target = object != nullptr ? object->Ref() : platform::ObjectRef{};
  });
}

// Every object named by the texts of `data[key]`, in order; unknown paths are left out.
inline void ResolveRefs(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx,
                        std::vector<platform::ObjectRef>& target) {
  const auto found = data.find(key);
  if (found == data.end() || !found->is_array()) return;
  for (const nlohmann::json& entry : *found) {
    if (!entry.is_string()) continue;
    ctx.ResolveObject(entry.get<std::string>(), [&target](platform::SceneObject* object) {
      if (object != nullptr) target.push_back(object->Ref());
    });
  }
}

template <class T>
void RegisterBinding(platform::TemplateLibrary& templates) {
  templates.Register(std::string(T::TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext& ctx) {
                       auto binding = std::make_unique<T>();
                       binding->path = data.value("path", std::string());
                       binding->indexPath = data.value("indexPath", std::string());
                       if constexpr (requires { T::LoadMembers(data, *binding, ctx); }) T::LoadMembers(data, *binding, ctx);
                       return std::unique_ptr<platform::Component>(std::move(binding));
                     });
}

}  // namespace binding_template

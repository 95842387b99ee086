#pragma once
// Template members of the effect components that name other objects of the same template by their
// path from the template root ("" is the root). The references are filled in once the whole tree
// exists; the component outlives that step because it belongs to the tree being built.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/object_ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

namespace effect_refs {

// The T on the object named by `data[key]`; an absent or non-text member leaves `target` unset.
template <class T>
void BindComponent(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx,
                   platform::ComponentRef<T>& target) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return;
  ctx.ResolveObject(it->get<std::string>(), [&target](platform::SceneObject* object) {
    target = platform::ComponentRef<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
  });
}

inline void BindObject(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx,
                       platform::ObjectRef& target) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return;
  ctx.ResolveObject(it->get<std::string>(), [&target](platform::SceneObject* object) {
    target = object != nullptr ? object->Ref() : platform::ObjectRef{};
  });
}

}  // namespace effect_refs

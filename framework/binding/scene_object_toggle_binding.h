#pragma once
// SceneObjectToggleBinding: shows `sceneObject` when the value differs from `invert` (so with
// invert set, true hides it).
//
// Template form: { "type": "SceneObjectToggleBinding", "path": "...", "target": "Badge", "invert": false }
// ("target" is a path from the template root; "" is the root).

#include <string_view>

#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"

class SceneObjectToggleBinding : public TypedComponentBinding<platform::SceneObject, bool> {
 public:
  static constexpr std::string_view TypeName = "SceneObjectToggleBinding";
  static void LoadMembers(const nlohmann::json& data, SceneObjectToggleBinding& binding, platform::TemplateContext& ctx) {
    binding_template::ResolveRef(data, "target", ctx, binding.sceneObject);
    binding.invert = data.value("invert", false);
  }

  platform::ObjectRef sceneObject;
  bool invert = false;

 protected:
  void OnValueChanged(const bool& value) override {
    if (platform::SceneObject* target = sceneObject.Get()) target->SetActive(value != invert);
  }
};

#pragma once
// ScaleProgressBinding: a number, clamped to [minMaxValues.x, minMaxValues.y], becomes the x of
// its object's local scale (y and z kept): a bar that grows from its pivot.
//
// Template form: { "type": "ScaleProgressBinding", "path": "...", "minMax": [0, 1] }

#include <algorithm>
#include <string_view>

#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/scene/template_library.h"

class ScaleProgressBinding : public TypedComponentBinding<platform::SceneObject, float> {
 public:
  static constexpr std::string_view TypeName = "ScaleProgressBinding";
  static void LoadMembers(const nlohmann::json& data, ScaleProgressBinding& binding, platform::TemplateContext&) {
    binding.minMaxValues = platform::JsonVector2(data, "minMax", binding.minMaxValues);
  }

  platform::Vector2 minMaxValues{0.0f, 1.0f};

 protected:
  void OnValueChanged(const float& value) override {
    platform::Vector3 scale = component->LocalScale();
    // Not std::clamp: a template may give the bounds the wrong way round.
    scale.x = std::max(minMaxValues.x, std::min(value, minMaxValues.y));
    component->SetLocalScale(scale);
  }
};

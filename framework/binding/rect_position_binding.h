#pragma once
// RectPositionBinding: moves its object to (-25, 220) when the value is true and to (0, 220)
// when false (a badge that makes room for a second one).
//
// Template form: { "type": "RectPositionBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"

class RectPositionBinding : public TypedComponentBinding<platform::SceneObject, bool> {
 public:
  static constexpr std::string_view TypeName = "RectPositionBinding";

 protected:
  void OnValueChanged(const bool& value) override {
    component->SetLocalPosition(platform::Vector3{value ? -25.0f : 0.0f, 220.0f, 0.0f});
  }
};

#pragma once
// ActiveBinding: shows its object's first child when the value is true, hides it when false.
//
// Template form: { "type": "ActiveBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"

class ActiveBinding : public TypedComponentBinding<platform::SceneObject, bool> {
 public:
  static constexpr std::string_view TypeName = "ActiveBinding";

 protected:
  void OnValueChanged(const bool& value) override {
    if (platform::SceneObject* first = component->Child(0)) first->SetActive(value);
  }
};

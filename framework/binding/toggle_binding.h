#pragma once
// ToggleBinding: a flag becomes its Toggle's on state (its listeners hear the change).
//
// Template form: { "type": "ToggleBinding", "path": "game.sfx" }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/ui/toggle.h"

class ToggleBinding : public TypedComponentBinding<platform::Toggle, bool> {
 public:
  static constexpr std::string_view TypeName = "ToggleBinding";

 protected:
  void OnValueChanged(const bool& value) override {
    if (component != nullptr) component->SetIsOn(value);
  }
};

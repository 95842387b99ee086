#pragma once
// ProgressBinding: a number becomes its Image's fill amount at once.
//
// Template form: { "type": "ProgressBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/ui/image.h"

class ProgressBinding : public TypedComponentBinding<platform::Image, float> {
 public:
  static constexpr std::string_view TypeName = "ProgressBinding";

 protected:
  void OnValueChanged(const float& value) override {
    if (component != nullptr) component->SetFillAmount(value);
  }
};

#pragma once
// ImageColorBinding: a 32-bit colour value becomes its Image's colour.
//
// Template form: { "type": "ImageColorBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/ui/image.h"

class ImageColorBinding : public TypedComponentBinding<platform::Image, platform::Color32> {
 public:
  static constexpr std::string_view TypeName = "ImageColorBinding";

 protected:
  void OnValueChanged(const platform::Color32& value) override {
    if (component != nullptr) component->color = value.ToColor();
  }
};

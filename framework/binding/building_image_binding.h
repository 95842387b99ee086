#pragma once
// BuildingImageBinding: an ImageBinding for building pictures handed over as sprites: the sprite is
// set only when it differs from the one shown, then sized natively when `setNativeSize`. Without a
// sprite the image draws nothing, as ImageBinding's does.
//
// Template form: { "type": "BuildingImageBinding", "path": "...", "setNativeSize": true }

#include <string_view>

#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/ui/image.h"

class BuildingImageBinding : public TypedComponentBinding<platform::Image, platform::SpriteRef> {
 public:
  static constexpr std::string_view TypeName = "BuildingImageBinding";
  static void LoadMembers(const nlohmann::json& data, BuildingImageBinding& binding, platform::TemplateContext&) {
    binding.setNativeSize = data.value("setNativeSize", false);
  }

  bool setNativeSize = false;

 protected:
  using TypedComponentBinding::LoadResource;
  DataValue LoadResource(const platform::SpriteRef& sprite) override { return DataValue(sprite); }
  void OnValueChanged(const platform::SpriteRef& value) override {
    if (component == nullptr) return;
    if (component->sprite != value) component->sprite = value;
    component->SetEnabled(static_cast<bool>(value));
    if (setNativeSize) component->SetNativeSize();
  }
};

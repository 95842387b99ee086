#pragma once
// ImageBinding: shows a sprite value on its Image; a reference ("@Sprites/icon_gold") loads the
// sprite at that resource path. With `setNativeSize` the image takes the sprite's own size. While
// the value holds no sprite (nothing published yet, or a null sprite) the image draws nothing: an
// Image without a sprite would draw a plain rectangle of its colour.
//
// Template form: { "type": "ImageBinding", "path": "...", "setNativeSize": false }

#include <string_view>

#include "framework/binding/sprite_resource.h"
#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/ui/image.h"

class ImageBinding : public TypedComponentBinding<platform::Image, platform::SpriteRef> {
 public:
  static constexpr std::string_view TypeName = "ImageBinding";
  static void LoadMembers(const nlohmann::json& data, ImageBinding& binding, platform::TemplateContext&) {
    binding.setNativeSize = data.value("setNativeSize", false);
  }

  bool setNativeSize = false;

 protected:
  using TypedComponentBinding::LoadResource;
  DataValue LoadResource(std::string_view resourcePath) override { return LoadSpriteResource(resourcePath); }
  bool ProcessValueSprite(const platform::SpriteRef&) override { return false; }
  void OnValueChanged(const platform::SpriteRef& value) override {
    if (component == nullptr) return;
    component->sprite = value;
    component->SetEnabled(static_cast<bool>(value));
    if (setNativeSize) component->SetNativeSize();
  }
};

#pragma once
// SpriteBinding: shows a sprite value on the SpriteRenderer of its object. A reference
// ("@Sprites/crate") loads the sprite at that resource path; a sprite value is shown as it is.
//
// Template form: { "type": "SpriteBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/scene/sprite_renderer.h"

class SpriteBinding : public TypedComponentBinding<platform::SpriteRenderer, platform::SpriteRef> {
 public:
  static constexpr std::string_view TypeName = "SpriteBinding";

 protected:
  using TypedComponentBinding::LoadResource;
  DataValue LoadResource(std::string_view resourcePath) override;
  bool ProcessValueSprite(const platform::SpriteRef&) override { return false; }
  void OnValueChanged(const platform::SpriteRef& value) override {
    if (component != nullptr) component->sprite = value;
  }
};

#pragma once
// ImageFillBinding: animates its Image's fill amount to each new value (clamped to [0, 1]) over
// `fillAnimationLength` seconds of game time, linearly from the previous target (FillAnimation).
//
// Template form: { "type": "ImageFillBinding", "path": "player.xp_fill", "fillAnimationLength": 0.5 }

#include <string_view>

#include "framework/binding/fill_animation.h"
#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/ui/image.h"

class ImageFillBinding : public TypedComponentBinding<platform::Image, float> {
 public:
  static constexpr std::string_view TypeName = "ImageFillBinding";
  static void LoadMembers(const nlohmann::json& data, ImageFillBinding& binding, platform::TemplateContext&) {
    binding.animation.length = data.value("fillAnimationLength", binding.animation.length);
  }

  FillAnimation animation;

  void Update() override;

 protected:
  void OnValueChanged(const float& value) override { animation.Retarget(value); }
};

#pragma once
// ParticleActiveBinding: true plays the particle effect of its object, false stops it.
//
// Template form: { "type": "ParticleActiveBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/scene/particle_effect.h"

class ParticleActiveBinding : public TypedComponentBinding<platform::ParticleEffect, bool> {
 public:
  static constexpr std::string_view TypeName = "ParticleActiveBinding";

 protected:
  void OnValueChanged(const bool& value) override {
    if (component == nullptr) return;
    if (value) {
      component->Play();
    } else {
      component->Stop();
    }
  }
};

#pragma once
// Rotate: spins its object about its forward (z) axis at a steady speed of game time.
//
// Template form (registered as "Rotate"): { "type": "Rotate", "RotationSpeed": 90 }

#include <string_view>

#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class Rotate : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "Rotate";

  static void Register(platform::TemplateLibrary& templates);

  float RotationSpeed = 0.0f;  // degrees per second, counter-clockwise when positive

  void Update() override;
};

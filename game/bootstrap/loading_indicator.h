#pragma once
// LoadingIndicator: the loading scene's spinner. Every frame it turns its own object about the
// screen axis by speed × frame time degrees (counter-clockwise for a positive speed).
//
// Template form (registered as "LoadingIndicator"): { "type": "LoadingIndicator", "speed": 200 }

#include <string_view>

#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}

class LoadingIndicator : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "LoadingIndicator";
  static void Register(platform::TemplateLibrary& templates);

  float speed = 200.0f;  // degrees per second

  void Update() override;
};

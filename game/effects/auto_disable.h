#pragma once
// AutoDisable: switches its object off `lifeTime` seconds after each activation, which is how a
// pooled effect returns to its pool. The counter restarts on every enable, so a reused copy shows
// for its whole life again.
//
// Template form (registered as "AutoDisable"; absent members keep the defaults below):
//
//   { "type": "AutoDisable", "lifeTime": 1.0, "ignoreTimeScale": false, "destroy": false }

#include <string_view>

#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class AutoDisable : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "AutoDisable";

  static void Register(platform::TemplateLibrary& templates);

  float lifeTime = 1.0f;         // seconds
  bool ignoreTimeScale = false;  // count real time, so the effect still ends while the game is paused
  bool destroy = false;          // destroy the object instead of deactivating it
  float timeCounter = 0.0f;      // seconds since the last enable

  void OnEnable() override;
  void Update() override;
};

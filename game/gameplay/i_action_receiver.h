#pragma once
// IActionReceiver: a party told when a named input action triggers and when it ends. `current` is
// the scene's interface camera (the stand-in for the UI event system), or null when the scene has
// none; receivers that must ignore presses over the interface test it themselves
// (UtilScene::IsUIObject). The returned values are not used by the input manager: every receiver is
// always told.

#include <string>

namespace platform {
class Camera;
}  // namespace platform

class IActionReceiver {
 public:
  virtual ~IActionReceiver() = default;

  virtual bool OnActionEnd(const std::string& actionID, const platform::Camera* current) = 0;
  virtual bool OnActionTrigger(const std::string& actionID, const platform::Camera* current) = 0;
};

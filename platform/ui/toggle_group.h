#pragma once
// ToggleGroup: at most one of its toggles is on (tabs). Switching one on switches the others off;
// without `allowSwitchOff` a click on the toggle that is on keeps it on.

#include <vector>

#include "platform/scene/component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  // Called by a toggle switching on: every other toggle goes off (with its events).
  void NotifyToggleOn(Toggle& toggle);
  void SetAllTogglesOff();

  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace platform

#pragma once
// Canvas: the root of a tree of widgets drawn in screen space over the world. Canvases draw by
// ascending `sortOrder` (equal orders in scene order); pointer events try the top one first.
// A canvas always covers the whole screen; its scale factor comes from a CanvasScaler on the same
// object (1 without one).

#include <vector>

#include "platform/scene/component.h"

namespace platform {

class Canvas : public Component {
 public:
  int sortOrder = 0;

  // Screen pixels per canvas unit, set by the frame's layout.
  float ScaleFactor() const { return scaleFactor_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Every active and enabled canvas of every scene, in no particular order (UISystem sorts them).
  static const std::vector<Canvas*>& AllEnabled();

 private:
  friend class UISystem;
  float scaleFactor_ = 1.0f;
};

}  // namespace platform

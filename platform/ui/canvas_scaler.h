#pragma once
// CanvasScaler: scales a canvas so a layout made for `referenceResolution` fits any screen.
// `match` blends between fitting the width (0) and the height (1), geometrically (as a logarithm),
// so a phone layout matched on height keeps its vertical proportions on every portrait screen.

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float match = 1.0f;

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace platform

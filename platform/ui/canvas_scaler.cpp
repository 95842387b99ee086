/*
 * Turns a screen size into one scale factor by blending the width and height ratios as logarithms.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
  float m = std::clamp(match, 0.0f, 1.0f);
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // At match 0.5, ratios of 2 and 0.5 give 2^(1 - 1) = 1; a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace platform

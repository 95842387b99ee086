#include "game/tutorial/tutorial_screen_adaptation.h"

#include <cmath>

namespace {
float Shift(float value, float difference, bool alignedRight, bool keepZero) {
  if (keepZero && std::fabs(value) < TutorialScreenAdaptation::EdgeEpsilon) return 0.0f;
  return value + (alignedRight ? difference : difference / 2.0f);
}
}  // namespace

DovraVector2 TutorialScreenAdaptation::Adapt(DovraVector2 position, DovraVector2 rootSize, bool alignedRight,
                                             bool alignedLeft, bool keepZero) {
  if (alignedLeft) return position;
  return {Shift(position.x, rootSize.x - ReferenceWidth, alignedRight, keepZero),
          Shift(position.y, rootSize.y - ReferenceHeight, alignedRight, keepZero)};
}

DataRect TutorialScreenAdaptation::AdaptHighlight(const DataRect& rect, DovraVector2 rootSize, bool alignedRight,
                                                  bool alignedLeft) {
  const DovraVector2 corner = Adapt({rect.x, rect.y}, rootSize, alignedRight, alignedLeft, true);
  return {corner.x, corner.y, rect.width, rect.height};
}

#include "game/tutorial/tutorial_screen_adaptation.h"

#include <cmath>

namespace {
// One coordinate: `reference` and `root` are where the step's anchor lies on the reference root
// and on this one (the same edge or the middle).
float Shift(float value, float reference, float root, float fit, bool keepZero) {
  if (keepZero && std::fabs(value) < TutorialScreenAdaptation::EdgeEpsilon) return 0.0f;
  return root + (value - reference) * fit;
}
}  // namespace

float TutorialScreenAdaptation::FitFactor(float fitWidth, DovraVector2 rootSize) {
  if (!(fitWidth > 0.0f) || !(rootSize.x > 0.0f) || rootSize.x >= fitWidth) return 1.0f;
  return rootSize.x / fitWidth;
}

DovraVector2 TutorialScreenAdaptation::Adapt(DovraVector2 position, DovraVector2 rootSize, bool alignedRight,
                                             bool alignedLeft, bool keepZero, float fit) {
  // The anchor: the lower-left corner, the upper-right one or the middle.
  const float share = alignedLeft ? 0.0f : alignedRight ? 1.0f : 0.5f;
  return {Shift(position.x, ReferenceWidth * share, rootSize.x * share, fit, keepZero),
          Shift(position.y, ReferenceHeight * share, rootSize.y * share, fit, keepZero)};
}

DataRect TutorialScreenAdaptation::AdaptHighlight(const DataRect& rect, DovraVector2 rootSize, bool alignedRight,
                                                  bool alignedLeft, float fit) {
  const DovraVector2 corner = Adapt({rect.x, rect.y}, rootSize, alignedRight, alignedLeft, true, fit);
  return {corner.x, corner.y, rect.width * fit, rect.height * fit};
}

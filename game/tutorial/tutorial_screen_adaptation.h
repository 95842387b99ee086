#pragma once
// Tutorial positions are written for a 1080 x 1920 interface root. On a root of another size a
// left-aligned step keeps them, a right-aligned one moves by the whole difference (it follows the
// right and top edges) and any other by half of it (it stays centred).
//
// A step over a panel card that shrinks to fit a narrow root (a WidthFitter on the card, centred
// on the screen) names the width the card needs: below it the step's positions shrink by the same
// factor towards the point they follow (the centre, for a centred step), and its rectangles' sizes
// too, so a hole stays over the button it was placed on.

#include "game/data/data_rect.h"
#include "game/grid/dovra_vector2.h"

struct TutorialScreenAdaptation {
  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;
  // Coordinates closer to 0 than this stay at 0 in highlights: a rectangle at the screen edge stays there.
  static constexpr float EdgeEpsilon = 0.00001f;

  // The factor a card that needs `fitWidth` units is scaled by on a root of that size: 1 at or above
  // that width (and for no width, 0 or less), else the root's width over it.
  static float FitFactor(float fitWidth, DovraVector2 rootSize);

  // `keepZero`: the highlight rule (a coordinate at 0 is not moved); the hand moves always.
  // `fit`: the factor of the card the position lies on (1: none).
  static DovraVector2 Adapt(DovraVector2 position, DovraVector2 rootSize, bool alignedRight, bool alignedLeft,
                            bool keepZero, float fit = 1.0f);
  // A highlight rectangle: its corner adapted with the zero rule, its size scaled by `fit`.
  static DataRect AdaptHighlight(const DataRect& rect, DovraVector2 rootSize, bool alignedRight, bool alignedLeft,
                                 float fit = 1.0f);
};

#pragma once
// Tutorial positions are written for a 1080 x 1920 interface root. On a root of another size a
// left-aligned step keeps them, a right-aligned one moves by the whole difference (it follows the
// right and top edges) and any other by half of it (it stays centred).

#include "game/data/data_rect.h"
#include "game/grid/dovra_vector2.h"

struct TutorialScreenAdaptation {
  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;
  // Coordinates closer to 0 than this stay at 0 in highlights: a rectangle at the screen edge stays there.
  static constexpr float EdgeEpsilon = 0.00001f;

  // `keepZero`: the highlight rule (a coordinate at 0 is not moved); the hand moves always.
  static DovraVector2 Adapt(DovraVector2 position, DovraVector2 rootSize, bool alignedRight, bool alignedLeft,
                            bool keepZero);
  // A highlight rectangle: its corner adapted with the zero rule, its size kept.
  static DataRect AdaptHighlight(const DataRect& rect, DovraVector2 rootSize, bool alignedRight, bool alignedLeft);
};

#pragma once
// ScreenQuad: where a picture lands on the screen — centre, size, turn and mirroring in pixels —
// worked out from its object's transform, the pose of the nearest animator at or above the object,
// and the camera. Pure arithmetic, so the drawing rules test without a renderer.

#include "platform/core/vector.h"

namespace platform {

class Camera;
class SceneObject;

// An object's transform as it is drawn: the world transform with the animator's pose on top.
struct DrawnTransform {
  Vector3 position;
  Vector2 scale{1, 1};
  float zDegrees = 0.0f;  // counter-clockwise in scene space
};

struct ScreenQuad {
  Vector2 center;               // pixels, origin at the top-left, y down
  Vector2 size;                 // pixels, never negative
  float angleDegrees = 0.0f;    // clockwise on screen, the renderer's sense
  bool flipX = false;
  bool flipY = false;

  // Whether any part of the quad (turned any way) can fall on a screen of this size.
  bool MayOverlap(Vector2 screenSize) const;
};

// The pose of an animator applies to its whole subtree: a child of an animated object scales and
// turns about the animated object's position, then everything moves by the pose's offset (world
// units).
DrawnTransform DrawnTransformOf(const SceneObject& object);

// `worldSize` is the picture's size before the object's scale; a negative scale mirrors it.
ScreenQuad ToScreen(const DrawnTransform& drawn, Vector2 worldSize, bool flipX, const Camera& camera,
                    Vector2 screenSize);

}  // namespace platform

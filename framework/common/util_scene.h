#pragma once
// UtilScene: the scene helpers of Util — whether the pointer is over the interface, and layers
// of whole object trees.
//
// Until the engine has screen widgets, an interface element is a BoxCollider seen by the
// interface camera: IsUIObject casts from that camera through the pointer against the colliders
// on every layer the camera draws, and answers whether any hit object is on the "UI" layer. When
// widgets arrive, the same question goes to their event system instead.

#include "platform/core/vector.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

class UtilScene {
 public:
  // At the running engine's current pointer position.
  static bool IsUIObject(const platform::Camera& current);
  // At a screen point (pixels, origin top-left) on a screen of `screenSize`.
  static bool IsUIObject(const platform::Camera& current, platform::Vector2 screenPoint, platform::Vector2 screenSize);

  // Puts the object and all its descendants, inactive ones included, on the layer.
  static void SetLayerRecursively(platform::SceneObject& go, int layerNumber);
};

#pragma once
// UtilScene: the scene helpers of Util — whether the pointer is over the interface, and layers
// of whole object trees.
//
// The pointer is over the interface when a screen widget catches it there (or the current press
// began on one: the engine's UISystem), or when a BoxCollider on the "UI" layer seen by the
// interface camera is under it (cast from that camera through the pointer against the colliders on
// every layer the camera draws).

#include "platform/core/vector.h"

namespace platform {
class Camera;
class SceneObject;
}  // namespace platform

class UtilScene {
 public:
  // At the running engine's current pointer position, widgets included.
  static bool IsUIObject(const platform::Camera& current);
  // Colliders only, at a screen point (pixels, origin top-left) on a screen of `screenSize`.
  static bool IsUIObject(const platform::Camera& current, platform::Vector2 screenPoint, platform::Vector2 screenSize);

  // Puts the object and all its descendants, inactive ones included, on the layer.
  static void SetLayerRecursively(platform::SceneObject& go, int layerNumber);
};

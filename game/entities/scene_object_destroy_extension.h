#pragma once
// SceneObjectDestroyExtension: destroys a scene object through its own scene.

#include "platform/scene/object_ref.h"

namespace platform {
class SceneObject;
}

class SceneObjectDestroyExtension {
 public:
  SceneObjectDestroyExtension() = delete;

  // Null or already destroyed objects are ignored.
  static void DestroySceneObject(platform::SceneObject* obj);
  static void DestroySceneObject(platform::ObjectRef obj);
};

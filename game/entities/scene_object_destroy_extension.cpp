/*
 * Hands destruction to the scene that owns the object, after a check that makes a repeated call or
 * a null pointer harmless.
 */
#include "game/entities/scene_object_destroy_extension.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

void SceneObjectDestroyExtension::DestroySceneObject(platform::SceneObject* obj) {
  if (obj == nullptr || obj->IsDestroyed()) return;
  obj->GetScene().Destroy(obj);
}

void SceneObjectDestroyExtension::DestroySceneObject(platform::ObjectRef obj) { DestroySceneObject(obj.Get()); }

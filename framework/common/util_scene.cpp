/*
 * Decides whether the pointer is on the interface, asking the widgets first and casting a ray
 * against the scene's colliders only when they do not claim it, and moves object trees between
 * layers.
 */
#include "framework/common/util_scene.h"

#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/physics.h"

bool UtilScene::IsUIObject(const platform::Camera& current) {
  platform::Engine& engine = platform::Engine::Current();
  // A press that began on a widget stays the interface's even once the finger slides off it.
  if (engine.ui.PointerConsumed() || engine.ui.IsPointerOverUI(engine.input.PointerPosition())) return true;
  return IsUIObject(current, engine.input.PointerPosition(), engine.screenSize);
}

bool UtilScene::IsUIObject(const platform::Camera& current, platform::Vector2 screenPoint,
                           platform::Vector2 screenSize) {
  const platform::Scene& scene = current.Object().GetScene();
  int uiLayer = scene.Layers().Find("UI");
  // Without a "UI" layer no collider can count as interface, so the cast is skipped.
  if (uiLayer < 0) return false;
  platform::Ray ray = current.ScreenPointToRay(screenPoint, screenSize);
  for (const platform::RaycastHit& hit : platform::RaycastAll(scene, ray, current.cullingMask)) {
    // All hits are looked at, so an interface collider behind another object still counts.
    if (hit.object && hit.object->Layer() == uiLayer) return true;
  }
  return false;
}

void UtilScene::SetLayerRecursively(platform::SceneObject& go, int layerNumber) {
  go.SetLayer(layerNumber);
  for (platform::SceneObject* child : go.Children()) SetLayerRecursively(*child, layerNumber);
}

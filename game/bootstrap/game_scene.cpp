#include "game/bootstrap/game_scene.h"

#include "game/bootstrap/main.h"
#include "game/data/scene_layers.h"
#include "game/data/scene_tags.h"
#include "game/effects/effect_components.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/camera_size_controller.h"
#include "platform/app/engine.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"

using namespace platform;

namespace {
Camera& MakeCamera(Scene& scene, const char* name, std::string_view tag, float depth, std::uint32_t mask) {
  SceneObject& o = scene.CreateObject(name);
  o.SetTag(std::string(tag));
  o.SetPosition({0, 0, -10});
  auto& camera = o.AddComponent<Camera>();
  camera.depth = depth;
  camera.cullingMask = mask;
  return camera;
}
}  // namespace

Main& BuildGameScene(Engine& engine) {
  // The game's own component types, before any template (pools, tiles, buildings) is built.
  GridCellController::Register(engine.templates);
  RegisterEffectComponents(engine.templates);

  Scene& scene = engine.GetScene();
  LayerTable& layers = scene.Layers();
  const std::uint32_t ui = 1u << LayerTable::kUI;
  const std::uint32_t drag = 1u << layers.NameToLayer(SceneLayers::DRAG);

  scene.BeginBuild();
  Camera& main = MakeCamera(scene, "Main Camera", SceneTags::MAIN_CAMERA, 0, ~(ui | drag));
  main.clearColor = Color{0.62f, 0.83f, 0.93f, 1.0f};
  MakeCamera(scene, "Drag Camera", SceneTags::DRAG_CAMERA, 1, drag);
  MakeCamera(scene, "UI Camera", SceneTags::UI_CAMERA, 2, ui);

  // One ground collider under both worlds: drags hit it wherever a finger is over the grids.
  SceneObject& terrain = scene.CreateObject("Terrain");
  terrain.SetLayer(layers.NameToLayer(SceneLayers::TERRAIN));
  terrain.SetPosition({0, 0, 50});
  terrain.AddComponent<BoxCollider>().size = {1000, 1000};

  Main& root = scene.CreateObject("Main").AddComponent<Main>();
  scene.EndBuild();
  return root;
}

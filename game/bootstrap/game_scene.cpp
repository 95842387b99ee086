#include "game/bootstrap/game_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "framework/binding/binding_components.h"
#include "framework/ui/ui_components.h"
#include "game/bootstrap/main.h"
#include "game/data/data_load_error.h"
#include "game/effects/effect_components.h"
#include "game/shop/shop_item_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "platform/app/engine.h"
#include "platform/scene/template_library.h"

using namespace platform;

void RegisterGameComponents(TemplateLibrary& templates, AdSettings ads) {
  GridCellController::Register(templates);
  RegisterEffectComponents(templates);
  RegisterBindingComponents(templates);
  RegisterUIComponents(templates);
  QuenbyNavigationController::Register(templates);
  ShopPanelView::Register(templates);
  ShopItemController::Register(templates);
  templates.Register("Main", [ads](const nlohmann::json&, SceneObject&, TemplateContext&) {
    return std::unique_ptr<Component>(std::make_unique<Main>(ads));
  });
}

Main& BuildGameScene(Engine& engine, AdSettings ads) {
  // Every component type before any template (the scene, pools, tiles, buildings) is built.
  RegisterGameComponents(engine.templates, ads);
  Scene& scene = engine.GetScene();
  const std::optional<std::string> text = engine.resources.LoadText(GameScenePath);
  if (!text) throw DataLoadError(GameScenePath, "the game scene is missing");
  const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  const auto objects = document.is_object() ? document.find("objects") : document.end();
  if (document.is_discarded() || objects == document.end() || !objects->is_array()) {
    throw DataLoadError(GameScenePath, "the game scene is not a document with a list of \"objects\"");
  }
  // One build for the whole scene: every object exists before any creation hook runs, and the
  // hooks run in creation order across the scene (the navigation controller first, Main last).
  scene.BeginBuild();
  for (const nlohmann::json& object : *objects) {
    engine.templates.InstantiateJson(scene, object, nullptr, GameScenePath);
  }
  scene.EndBuild();
  Main* root = scene.FindObjectOfType<Main>(true);
  if (root == nullptr) throw DataLoadError(GameScenePath, "the game scene has no Main object");
  return *root;
}

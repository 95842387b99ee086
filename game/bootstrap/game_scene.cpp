#include "game/bootstrap/game_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "framework/binding/binding_components.h"
#include "framework/ui/ui_components.h"
#include "game/bootstrap/loader.h"
#include "game/bootstrap/loading_handler.h"
#include "game/bootstrap/loading_indicator.h"
#include "game/bootstrap/main.h"
#include "game/data/data_load_error.h"
#include "game/effects/effect_components.h"
#include "game/shop/shop_item_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "platform/app/engine.h"
#include "platform/app/scene_manager.h"
#include "platform/scene/template_library.h"

using namespace platform;

namespace {

// A scene document: read, then parsed, a step a frame while another scene shows; then built in one
// go, so every object exists before any creation hook runs and the hooks run in creation order
// across the scene (the navigation controller first, Main last).
class DocumentSceneLoader : public SceneLoader {
 public:
  DocumentSceneLoader(Engine& engine, const char* path, bool needsMain, AdSettings ads)
      : engine_(engine), path_(path), needsMain_(needsMain), ads_(ads) {}

  // A missing document is reported by the build, where the scene manager catches what goes wrong.
  bool PrepareStep() override {
    if (!read_) {
      read_ = true;
      text_ = engine_.resources.LoadText(path_);
      return !text_;
    }
    if (text_ && !parsed_) {
      parsed_ = nlohmann::json::parse(*text_, nullptr, false);
      text_->clear();
    }
    return true;
  }
  float PreparedFraction() const override { return parsed_ ? 1.0f : read_ ? 0.5f : 0.0f; }

  void Build(Engine& engine) override {
    while (!PrepareStep()) {
    }
    if (!text_) throw DataLoadError(path_, std::string("the scene ") + path_ + " is missing");
    const auto objects = parsed_->is_object() ? parsed_->find("objects") : parsed_->end();
    if (parsed_->is_discarded() || objects == parsed_->end() || !objects->is_array()) {
      throw DataLoadError(path_, std::string("the scene ") + path_ + " is not a document with a list of \"objects\"");
    }
    // Every component type before any template (the scene, pools, tiles, buildings) is built.
    RegisterGameComponents(engine.templates, ads_);
    Scene& scene = engine.GetScene();
    scene.BeginBuild();
    for (const nlohmann::json& object : *objects) engine.templates.InstantiateJson(scene, object, nullptr, path_);
    scene.EndBuild();
    if (needsMain_ && FindMain(engine) == nullptr) throw DataLoadError(path_, "the game scene has no Main object");
  }

 private:
  Engine& engine_;
  const char* path_;
  bool needsMain_;
  AdSettings ads_;
  bool read_ = false;
  std::optional<std::string> text_;
  std::optional<nlohmann::json> parsed_;
};

}  // namespace

void RegisterGameComponents(TemplateLibrary& templates, AdSettings ads) {
  GridCellController::Register(templates);
  RegisterEffectComponents(templates);
  RegisterBindingComponents(templates);
  RegisterUIComponents(templates);
  QuenbyNavigationController::Register(templates);
  LoadingHandler::Register(templates);
  LoadingIndicator::Register(templates);
  Loader::Register(templates);
  ShopPanelView::Register(templates);
  ShopItemController::Register(templates);
  templates.Register("Main", [ads](const nlohmann::json&, SceneObject&, TemplateContext&) {
    return std::unique_ptr<Component>(std::make_unique<Main>(ads));
  });
}

void RegisterGameScenes(Engine& engine, AdSettings ads) {
  Engine* e = &engine;
  engine.scenes.Register(LoadingSceneIndex, "Loading",
                         [e, ads] { return std::make_unique<DocumentSceneLoader>(*e, LoadingScenePath, false, ads); });
  engine.scenes.Register(GameSceneIndex, "Game",
                         [e, ads] { return std::make_unique<DocumentSceneLoader>(*e, GameScenePath, true, ads); });
}

Main& BuildGameScene(Engine& engine, AdSettings ads) {
  DocumentSceneLoader(engine, GameScenePath, true, ads).Build(engine);
  return *FindMain(engine);
}

Main* FindMain(Engine& engine) { return engine.GetScene().FindObjectOfType<Main>(true); }

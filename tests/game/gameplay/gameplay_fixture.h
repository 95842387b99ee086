#pragma once
// The worlds of world_fixture.h with the merge, dragging and highlighting controllers set on both
// worlds before their steps are registered, a game binding context, and helpers to read the grid.
// Buildings made with PlaceBuilding get a pickable collider on the "Buildings" layer, and the
// ground of both grids carries one large "Terrain" collider; the interface camera draws only the
// "UI" layer.

#include <memory>
#include <string>
#include <vector>

#include "game/data/scene_layers.h"
#include "game/gameplay/dragging_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/i_drop_point_source.h"
#include "game/gameplay/input_manager.h"
#include "game/gameplay/merge_highlighter_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world_fixture.h"
#include "platform/scene/box_collider.h"

namespace gameplay_testing {

inline game_content_testing::ContentEdit PickingLayers() {
  return [](std::map<std::string, std::string>& docs) {
    auto& config = docs["Data/gameConfig"];
    config.insert(config.size() - 1, R"(, "layerPriority": ["DragLayer", "Buildings"], "expFXTime": 0.5)");
  };
}

// A finger resting on one fixed point of the ground.
class FixedDropPoint : public IDropPointSource {
 public:
  platform::Vector3 DropPoint() const override { return point; }
  platform::Vector3 point;
};

class GameplayFixture : public world_testing::WorldFixture {
 protected:
  explicit GameplayFixture(const game_content_testing::ContentEdit& edit = PickingLayers()) : WorldFixture(edit) {
    platform::SceneObject& ground = Scene().CreateObject("terrain");
    ground.SetLayer(Scene().Layers().NameToLayer(SceneLayers::TERRAIN));
    ground.SetPosition({0, 0, 3});
    ground.AddComponent<platform::BoxCollider>().size = {1000, 1000};
    // As in the game scene, the interface camera sees the controls only.
    uiCamera->cullingMask = 1u << platform::LayerTable::kUI;
  }

  // Both worlds with their gameplay controllers, initialised as the start-up does.
  void StartGameplay() {
    cameras = std::make_unique<CameraSizeController>(*provider);
    for (WorldType type : {WorldType::First, WorldType::Second}) {
      auto world = std::make_unique<World>(type, *worldManager, &context, views, *cameras, nullptr);
      world->MergeHighlightController.Set(std::make_shared<MergeHighlighterController>(*world));
      world->GameController.Set(std::make_shared<GameController>(*world, gameData));
      world->DraggingController.Set(std::make_shared<DraggingController>(*world));
      world->DraggingController->AddDragHandler(world->GameController.Get());
      world->RegisterControllers();
      world->Initialize();
      worlds.push_back(std::move(world));
    }
  }
  GameController& Game(WorldType type = WorldType::First) { return *worlds[Index(type)]->GameController.Get(); }
  DraggingController& Dragging(WorldType type = WorldType::First) {
    return *worlds[Index(type)]->DraggingController.Get();
  }
  MergeHighlighterController& Highlighter(WorldType type = WorldType::First) {
    return *worlds[Index(type)]->MergeHighlightController.Get();
  }

  // A catalogue building on (x, y) with a 1 x 1 collider on the "Buildings" layer.
  GameEntity& PlacePickable(std::string_view id, int x, int y, WorldType world = WorldType::First) {
    GameEntity& e = PlaceBuilding(id, x, y, world);
    platform::SceneObject& view = *e.view().view.Get();
    view.SetLayer(Scene().Layers().NameToLayer(SceneLayers::BUILDINGS));
    view.AddComponent<platform::BoxCollider>();
    return e;
  }
  GameEntity& PlaceCrate(int x, int y) {
    GameEntity& e = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
    Grid().PositionEntity(e, x, y, false, nullptr);
    return e;
  }

  // Drops `entity` as if the finger were over the centre of cell (x, y).
  bool DropOn(GameEntity& entity, int x, int y, WorldType world = WorldType::First) {
    const platform::Vector3 point = Grid(world).GetCellPosition(x, y);
    dropPoint.point = point;
    Game(world).SetDropPointSource(dropPoint);
    return Game(world).OnDragEnd(entity);
  }
  bool DropAt(GameEntity& entity, platform::Vector3 point) {
    dropPoint.point = point;
    Game().SetDropPointSource(dropPoint);
    return Game().OnDragEnd(entity);
  }

  GameEntity* At(int x, int y, WorldType world = WorldType::First) { return Grid(world).GetEntity(x, y); }
  std::string IdAt(int x, int y, WorldType world = WorldType::First) {
    GameEntity* e = At(x, y, world);
    return e != nullptr && e->hasBuilding() ? e->building().id : (e != nullptr ? "crate" : "");
  }
  CellState TileState(int x, int y, WorldType world = WorldType::First) {
    return BaseGridController::TileOf(Grid(world).GetCell(x, y))->cellState;
  }
  std::vector<DovraIntVector2> CellsIn(CellState state, WorldType world = WorldType::First) {
    std::vector<DovraIntVector2> out;
    for (Cell& cell : Grid(world).Cells) {
      if (BaseGridController::TileOf(cell)->cellState == state) out.push_back(cell.coordinate);
    }
    return out;
  }
  platform::Vector3 ViewPosition(GameEntity& e) { return e.view().view.Get()->Position(); }

  static std::size_t Index(WorldType type) { return static_cast<std::size_t>(type); }

  GameDataContext gameData;
  FixedDropPoint dropPoint;
};

}  // namespace gameplay_testing

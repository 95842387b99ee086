/*
 * Builds one world's grid of cells and tiles and measures it for the camera. The constructor
 * copies the configuration and checks the tile template once; Initialize then creates the parent,
 * tiles and cells, and CameraArea reads those cells to give the open and the whole extent. The
 * open extent follows the current isUnlocked flags, so it can change during play.
 */
#include "game/worlds/w_grid_controller.h"

#include <algorithm>

#include "game/entities/enum_text.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

WGridController::WGridController(WorldType type, const GameConfig& worldConfig, ::WorldManager& worldManager,
                                 IWorldDataContext* gameDataContext, IViewStack& navigationController,
                                 ::CameraSizeController* cameraSizeController)
    : _worldConfig(worldConfig) {
  Type = type;
  WorldManager = &worldManager;
  DataProvider = &worldManager.GetDataProvider();
  GameDataContext = gameDataContext;
  NavigationController = &navigationController;
  CameraSizeController = cameraSizeController;
  GridSize = worldConfig.gridSize;
  hasTileTemplate = platform::Engine::Current().templates.Has(worldConfig.cellPrefabPath);
  if (!hasTileTemplate) {
    platform::LogWarning("WGridController: the tile template \"" + worldConfig.cellPrefabPath + "\" of world " +
                         EnumText(type) + " does not load; cells get empty objects");
  }
}

void WGridController::Initialize() {
  platform::Engine& engine = platform::Engine::Current();
  platform::Scene& scene = engine.GetScene();
  Cells.clear();
  platform::SceneObject& parent = scene.CreateObject(
      fmt::format("Grid_Sized_{2}_{0}_{1}", GridSize.x, GridSize.y, EnumText(Type)));
  parent.SetPosition({_worldConfig.gridStartPos.x, 0.0f, _worldConfig.gridStartPos.y});
  gridParent = parent.Ref();

  const float spacing = _worldConfig.cellSpacingFactor;
  for (int y = 0; y < GridSize.y; ++y) {
    for (int x = 0; x < GridSize.x; ++x) {
      platform::SceneObject* tile =
          hasTileTemplate ? engine.templates.Instantiate(scene, _worldConfig.cellPrefabPath, &parent) : nullptr;
      // Also catches an instantiation that returns null although the template was found.
      if (tile == nullptr) tile = &scene.CreateObject(fmt::format("Cell_{}_{}", x, y), &parent);
      tile->SetLocalPosition({spacing * static_cast<float>(x), spacing * static_cast<float>(y), 0.0f});

      Cell cell;
      cell.view = tile->Ref();
      cell.type = Type;
      cell.coordinate = DovraIntVector2(x, y);
      cell.isUnlocked = IsCellUnlocked(x, y);
      Cells.push_back(cell);
      // Uses the stored element, since `cell` is only a copy by now. The last argument falls with
      // the row: y 0 gives -1, y 5 gives -6.
      SetGridCellProperties(Cells.back(), cell.isUnlocked, -(y + 1));
    }
  }
  // Runs after the loops, when the cells of the whole grid exist.
  ShowNextAreaLocks();
}

namespace {

WorldBox Grow(const std::optional<WorldBox>& box, const WorldBox& one) {
  // An empty box takes the first cell as it is; starting from zeros would pull the origin into the
  // result.
  if (!box) return one;
  return {std::min(box->minX, one.minX), std::min(box->minY, one.minY), std::max(box->maxX, one.maxX),
          std::max(box->maxY, one.maxY)};
}

}  // namespace

std::optional<FramingArea> WGridController::CameraArea() const {
  const float half = _worldConfig.cellSpacingFactor * 0.5f;
  std::optional<WorldBox> open, grid;
  for (const Cell& cell : Cells) {
    const platform::Vector3 p = GetCellPosition(cell.coordinate.x, cell.coordinate.y);
    // With spacing 2 a tile at x 4 covers 3 to 5, and its neighbour at 6 starts at 5.
    const WorldBox one{p.x - half, p.y - half, p.x + half, p.y + half};
    grid = Grow(grid, one);
    if (cell.isUnlocked) open = Grow(open, one);
  }
  // An open cell also put its box into `grid`, so past this check both optionals hold a value.
  if (!open) return std::nullopt;
  return FramingArea{*open, *grid, _worldConfig.cellSpacingFactor};
}

void WGridController::UpdateSizeAndPositionInstant() {
  if (CameraSizeController != nullptr) CameraSizeController->UpdateSizeAndPositionInstant();
}

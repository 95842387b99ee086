/*
 * Lets the player pick up a building of one world and carry it under the finger. A press stores
 * the building in selectedObject, Execute turns the press into a drag once the finger has moved
 * far enough and then moves the picture and marks the cell below, and the release informs the drag
 * handlers and clears the state. This code moves only the picture and leaves the grid position
 * alone; what a drop means is left to the handlers. isDragging separates a tap from a drag, and
 * lastCellDrag remembers the marked tile so that it can be reset.
 */
#include "game/gameplay/dragging_controller.h"

#include <algorithm>
#include <cmath>

#include "framework/common/util_scene.h"
#include "game/data/scene_layers.h"
#include "game/data/scene_tags.h"
#include "game/gameplay/i_drag_handler.h"
#include "game/gameplay/input_manager.h"
#include "game/gameplay/merge_highlighter_controller.h"
#include "game/worlds/base_grid_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

DraggingController::DraggingController(World& world)
    : _world(world), mergeHighlightController(world.MergeHighlightController.Get()) {}

DraggingController::~DraggingController() {
  // The reference gives null if the input manager went first. Otherwise both receivers are
  // removed, since the manager would keep calling a destroyed object.
  if (InputManager* input = boundInput.Get()) {
    ActionHandler* down = input->GetAction(InputManager::LeftMouseDown);
    ActionHandler* up = input->GetAction(InputManager::LeftMouseUp);
    if (down != nullptr) down->RemoveActionReceiver(this);
    if (up != nullptr) up->RemoveActionReceiver(this);
  }
}

void DraggingController::AddDragHandler(IDragHandler* handler) {
  // A handler added twice would hear of each drag twice. Handlers are not owned, and they are
  // called in the order they were added.
  if (handler == nullptr || std::find(dragHandlers.begin(), dragHandlers.end(), handler) != dragHandlers.end()) return;
  dragHandlers.push_back(handler);
}

void DraggingController::Initialize() {
  layerPriority = _world.WorldConfig.layerPriority;
  InputManager* input = InputManager::Inst();
  // Without an input manager no press arrives, so nothing is selected and Execute stays idle.
  if (input == nullptr) return;
  input->BindReceiver(InputManager::LeftMouseDown, this);
  input->BindReceiver(InputManager::LeftMouseUp, this);
  boundInput = platform::ComponentRef<InputManager>(input);
}

bool DraggingController::OnActionTrigger(const std::string& actionID, const platform::Camera* current) {
  if (actionID == InputManager::LeftMouseDown) return HandleLeftMouseDown(current);
  if (actionID == InputManager::LeftMouseUp) return HandleLeftMouseUp(current);
  return false;
}

// Nothing is left to do here, because the release arrives as its own LeftMouseUp trigger.
bool DraggingController::OnActionEnd(const std::string&, const platform::Camera*) { return true; }

// ---- picking -----------------------------------------------------------------------------------

platform::Camera* DraggingController::MainCamera() {
  platform::SceneObject* object = platform::Engine::Current().GetScene().FindWithTag(SceneTags::MAIN_CAMERA);
  return object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
}

platform::Vector3 DraggingController::GetMouseTerrainPos() {
  platform::Engine& engine = platform::Engine::Current();
  platform::Camera* camera = MainCamera();
  if (camera == nullptr) return {};
  platform::Scene& scene = engine.GetScene();
  const auto hit = platform::Raycast(scene, camera->ScreenPointToRay(GetFingerTouchHack(), engine.screenSize),
                                     scene.Layers().Mask({SceneLayers::TERRAIN}));
  // The origin stands for no hit, as it does above for no camera.
  return hit ? hit->point : platform::Vector3{};
}

platform::Vector2 DraggingController::GetFingerTouchHack() {
  const platform::Input& input = platform::Engine::Current().input;
  // On a touch device the pointer position is not used, and with no finger down the result is (0,
  // 0).
  if (input.TouchSupported()) return input.TouchCount() > 0 ? input.GetTouch(0).position : platform::Vector2{};
  return input.PointerPosition();
}

std::optional<DovraIntVector2> DraggingController::CellUnderPointer() const {
  WGridController* grid = _world.GridController.Get();
  if (grid == nullptr || grid->Cells.empty()) return std::nullopt;
  const platform::Vector3 point = GetMouseTerrainPos();
  // Distance is measured in x and y only, so the depth of the tiles and of the terrain does not
  // matter.
  auto distance = [&](const platform::Vector3& p) { return std::hypot(p.x - point.x, p.y - point.y); };
  const Cell* nearest = nullptr;
  float best = 0.0f;
  for (const Cell& cell : grid->Cells) {
    const float d = distance(grid->GetCellPosition(cell.coordinate));
    // The first cell is taken whatever its distance; on a tie the earlier cell stays.
    if (nearest == nullptr || d < best) {
      nearest = &cell;
      best = d;
    }
  }
  // Beyond the grid's edge the nearest tile is not under the finger.
  float spacing = 0.0f;
  // One step between neighbouring cells serves as the reach. With centres at (0, 0) and (1, 0.5)
  // it is about 1.12, so a finger 1.5 from the nearest centre is on no cell. A single-cell grid
  // has no neighbour to measure, so spacing stays 0 and its cell is returned at any distance.
  if (grid->GridSize.x > 1) {
    const platform::Vector3 a = grid->GetCellPosition(0, 0), b = grid->GetCellPosition(1, 0);
    spacing = std::hypot(a.x - b.x, a.y - b.y);
  } else if (grid->GridSize.y > 1) {
    const platform::Vector3 a = grid->GetCellPosition(0, 0), b = grid->GetCellPosition(0, 1);
    spacing = std::hypot(a.x - b.x, a.y - b.y);
  }
  if (spacing > 0.0f && best > spacing) return std::nullopt;
  return nearest->coordinate;
}

GameEntity* DraggingController::GetInputTarget() const {
  platform::Engine& engine = platform::Engine::Current();
  platform::Camera* camera = MainCamera();
  if (camera == nullptr) return nullptr;
  platform::Scene& scene = engine.GetScene();
  const platform::Ray ray = camera->ScreenPointToRay(GetFingerTouchHack(), engine.screenSize);
  // A crate's picture under the finger: the tap opens it, and must not also carry a building away.
  if (const auto crateHit = platform::Raycast(scene, ray, scene.Layers().Mask({SceneLayers::CRATE}))) {
    const GameEntity* crate = _world.WorldManager.GetEntityWithView(crateHit->object->Ref());
    // Only a crate of this world blocks the pick; another world's crate under the ray does not.
    if (crate != nullptr && crate->hasCrate() && DoesEntityBelongThisWorld(crate)) return nullptr;
  }
  // Only the displayed world's cells lie under the finger.
  const std::optional<DovraIntVector2> cell =
      World::ActiveWorld() == _world.Type ? CellUnderPointer() : std::optional<DovraIntVector2>();
  // The cell comes before the building pictures, so the building standing on the touched tile wins
  // over a neighbour's picture that overlaps it.
  if (cell) {
    if (GameEntity* standing = _world.GridController->GetEntity(*cell)) {
      // A crate can stand on the touched tile even when the ray missed its picture, and it blocks
      // the pick here too.
      if (standing->hasCrate()) return nullptr;
      if (DoesEntityBelongThisWorld(standing) && standing->hasBuilding()) return standing;
    }
  }
  const auto hits = platform::RaycastAll(scene, ray, scene.Layers().Mask({SceneLayers::BUILDINGS, SceneLayers::DRAG}));
  // The order of the configured list decides, not the order of the hits: if "drag" comes first in
  // it, a hit on that layer wins over an earlier hit on a building. A layer absent from the list
  // is not picked.
  for (const std::string& layerName : layerPriority) {
    if (layerName != SceneLayers::BUILDINGS && layerName != SceneLayers::DRAG) continue;
    const int layer = scene.Layers().Find(layerName);
    for (const platform::RaycastHit& hit : hits) {
      if (hit.object->Layer() != layer) continue;
      return _world.WorldManager.GetEntityWithView(hit.object->Ref());
    }
  }
  return nullptr;
}

bool DraggingController::DoesEntityBelongThisWorld(const GameEntity* entity) const {
  // Accepts null and answers false, so callers can test a lookup result here and dereference it
  // afterwards.
  return entity != nullptr && entity->hasWorld() && entity->world().WorldType == _world.Type;
}

// ---- press and release -------------------------------------------------------------------------

bool DraggingController::HandleLeftMouseDown(const platform::Camera* current) {
  // The interface and the drag gate are asked first, so a refused press does not look for a target
  // or change the selection.
  if ((current != nullptr && UtilScene::IsUIObject(*current)) || !dragGate->CanDrag()) return false;
  GameEntity* target = GetInputTarget();
  if (!DoesEntityBelongThisWorld(target) || !target->hasGrid()) {
    ClearSelection();
    return false;
  }
  WGridController* grid = _world.GridController.Get();
  const DovraIntVector2 at = target->grid().gridPosition;
  // A temp-locked cell, such as one with a crate still falling onto it, keeps its entity from
  // being picked up.
  if (grid == nullptr || !grid->IsValidPosition(at.x, at.y, DovraIntVector2(1, 1)) || grid->IsCellTempLocked(at)) {
    ClearSelection();
    return false;
  }
  // Held as a handle, not a pointer, because the building may be destroyed while the finger is
  // down.
  selectedObject = GameEntityHandle(target);
  // Execute measures the finger's travel from this point to tell a drag from a tap.
  pressPosition = GetFingerTouchHack();
  // Raised on the press, before a drag is certain, so the release puts the order back for taps as
  // well.
  if (target->hasView()) target->view().SetSpriteRendererSortLayer(DraggedSortOrder);
  return true;
}

bool DraggingController::HandleLeftMouseUp(const platform::Camera* current) {
  GameEntity* building = selectedObject.Get();
  // The interface test counts only while nothing is dragged, so a building let go over a panel is
  // still dropped. The world test also covers a building destroyed since the press.
  if ((current != nullptr && UtilScene::IsUIObject(*current) && !isDragging) || !DoesEntityBelongThisWorld(building)) {
    return false;
  }
  if (building->hasView()) building->view().SetSpriteRendererSortLayer(DroppedSortOrder);
  if (!isDragging) {
    // A press and release without a drag (a tap): nothing was carried, so nothing moves.
    ClearSelection();
    return true;
  }
  // A handler may destroy the building (a merge), so later handlers get it only while it lives.
  const std::vector<IDragHandler*> handlers = dragHandlers;
  for (IDragHandler* handler : handlers) {
    GameEntity* alive = selectedObject.Get();
    if (alive == nullptr) break;
    handler->OnDragEnd(*alive);
  }
  if (lastCellDrag) {
    if (WGridController* grid = _world.GridController.Get()) {
      // A finger that stops over a tile sends it no leave, so the last marked tile is reset here.
      if (GridCellController* tile = BaseGridController::TileOf(grid->GetCell(*lastCellDrag))) tile->SetState(CellState::Normal);
    }
  }
  if (mergeHighlightController != nullptr) mergeHighlightController->Clear();
  // Comes after the handlers, because their loop reads selectedObject to see whether the building
  // still lives.
  ClearSelection();
  return true;
}

void DraggingController::ClearSelection() {
  // Only these three fields are reset; sort order, tile state and merge marks have to be restored
  // by the caller beforehand.
  isDragging = false;
  selectedObject = GameEntityHandle();
  lastCellDrag.reset();
}

// ---- carrying ----------------------------------------------------------------------------------

void DraggingController::Execute() {
  GameEntity* building = selectedObject.Get();
  if (building == nullptr) return;
  if (!isDragging) {
    const platform::Vector2 screen = platform::Engine::Current().screenSize;
    const platform::Vector2 moved = GetFingerTouchHack() - pressPosition;
    // The threshold scales with the shorter screen side, so it feels alike on different screens: a
    // fraction of 0.02 on 1080 x 1920 would give 21.6 pixels. Until it is reached, the picture
    // stays on its cell.
    if (std::hypot(moved.x, moved.y) < DragStartFraction * std::min(screen.x, screen.y)) return;
    // Set before the handlers run and kept until the release, so OnDragStart is sent once per
    // drag.
    isDragging = true;
    const std::vector<IDragHandler*> handlers = dragHandlers;
    for (IDragHandler* handler : handlers) handler->OnDragStart(*building);
    // Read again through the handle, since a start handler may have destroyed the building.
    building = selectedObject.Get();
    if (building == nullptr) return;
  }

  platform::Camera* camera = MainCamera();
  if (camera != nullptr && building->hasView()) {
    if (platform::SceneObject* view = building->view().view.Get()) {
      const platform::Vector3 finger =
          camera->ScreenToWorldPoint(GetFingerTouchHack(), platform::Engine::Current().screenSize);
      // x and y follow the finger, while z is placed one unit from the camera's, so a camera at z
      // = -10 puts the picture at -9.
      view->SetPosition({finger.x, finger.y, camera->Object().Position().z + 1.0f});
    }
  }
  HighlightCellUnderFinger(*building);
}

void DraggingController::HighlightCellUnderFinger(GameEntity& building) {
  WGridController* grid = _world.GridController.Get();
  if (grid == nullptr) return;
  Cell* cell = grid->GetNerbyCell(GetMouseTerrainPos());
  // The work below runs only when the finger reaches another cell, not on each frame. With no cell
  // nearby the last tile keeps its mark until the next cell or the release.
  if (cell == nullptr || (lastCellDrag && *lastCellDrag == cell->coordinate)) return;
  if (GridCellController* tile = BaseGridController::TileOf(*cell)) tile->OnDragEnter();
  if (mergeHighlightController != nullptr) mergeHighlightController->HighlightMerges(building);
  if (lastCellDrag) {
    // Going from (2, 3) to (2, 4), the new tile is entered first and then the old one is left. On
    // the first cell of a drag there is no old tile, and one highlight pass is enough.
    if (GridCellController* tile = BaseGridController::TileOf(grid->GetCell(*lastCellDrag))) tile->OnDragLeave();
    // The leave sets the tile to Normal, which also drops a partner mark on that tile.
    if (mergeHighlightController != nullptr) mergeHighlightController->HighlightMerges(building);
  }
  // Stored last, because the leave above still needs the previous cell.
  lastCellDrag = cell->coordinate;
}

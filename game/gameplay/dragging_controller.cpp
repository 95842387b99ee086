#include "game/gameplay/dragging_controller.h"

#include <algorithm>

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
  if (InputManager* input = boundInput.Get()) {
    ActionHandler* down = input->GetAction(InputManager::LeftMouseDown);
    ActionHandler* up = input->GetAction(InputManager::LeftMouseUp);
    if (down != nullptr) down->RemoveActionReceiver(this);
    if (up != nullptr) up->RemoveActionReceiver(this);
  }
}

void DraggingController::AddDragHandler(IDragHandler* handler) {
  if (handler == nullptr || std::find(dragHandlers.begin(), dragHandlers.end(), handler) != dragHandlers.end()) return;
  dragHandlers.push_back(handler);
}

void DraggingController::Initialize() {
  layerPriority = _world.WorldConfig.layerPriority;
  InputManager* input = InputManager::Inst();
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
  return hit ? hit->point : platform::Vector3{};
}

platform::Vector2 DraggingController::GetFingerTouchHack() {
  const platform::Input& input = platform::Engine::Current().input;
  if (input.TouchSupported()) return input.TouchCount() > 0 ? input.GetTouch(0).position : platform::Vector2{};
  return input.PointerPosition();
}

GameEntity* DraggingController::GetInputTarget() const {
  platform::Engine& engine = platform::Engine::Current();
  platform::Camera* camera = MainCamera();
  if (camera == nullptr) return nullptr;
  platform::Scene& scene = engine.GetScene();
  const auto hits = platform::RaycastAll(scene, camera->ScreenPointToRay(GetFingerTouchHack(), engine.screenSize),
                                         scene.Layers().Mask({SceneLayers::BUILDINGS, SceneLayers::DRAG}));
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
  return entity != nullptr && entity->hasWorld() && entity->world().WorldType == _world.Type;
}

// ---- press and release -------------------------------------------------------------------------

bool DraggingController::HandleLeftMouseDown(const platform::Camera* current) {
  if ((current != nullptr && UtilScene::IsUIObject(*current)) || !dragGate->CanDrag()) return false;
  GameEntity* target = GetInputTarget();
  if (!DoesEntityBelongThisWorld(target) || !target->hasGrid()) {
    ClearSelection();
    return false;
  }
  WGridController* grid = _world.GridController.Get();
  const DovraIntVector2 at = target->grid().gridPosition;
  if (grid == nullptr || !grid->IsValidPosition(at.x, at.y, DovraIntVector2(1, 1)) || grid->IsCellTempLocked(at)) {
    ClearSelection();
    return false;
  }
  selectedObject = GameEntityHandle(target);
  if (target->hasView()) target->view().SetSpriteRendererSortLayer(DraggedSortOrder);
  return true;
}

bool DraggingController::HandleLeftMouseUp(const platform::Camera* current) {
  GameEntity* building = selectedObject.Get();
  if ((current != nullptr && UtilScene::IsUIObject(*current) && !isDragging) || !DoesEntityBelongThisWorld(building)) {
    return false;
  }
  if (building->hasView()) building->view().SetSpriteRendererSortLayer(DroppedSortOrder);
  // A handler may destroy the building (a merge), so later handlers get it only while it lives.
  const std::vector<IDragHandler*> handlers = dragHandlers;
  for (IDragHandler* handler : handlers) {
    GameEntity* alive = selectedObject.Get();
    if (alive == nullptr) break;
    handler->OnDragEnd(*alive);
  }
  if (lastCellDrag) {
    if (WGridController* grid = _world.GridController.Get()) {
      if (GridCellController* tile = BaseGridController::TileOf(grid->GetCell(*lastCellDrag))) tile->SetState(CellState::Normal);
    }
  }
  if (mergeHighlightController != nullptr) mergeHighlightController->Clear();
  ClearSelection();
  return true;
}

void DraggingController::ClearSelection() {
  isDragging = false;
  selectedObject = GameEntityHandle();
  lastCellDrag.reset();
}

// ---- carrying ----------------------------------------------------------------------------------

void DraggingController::Execute() {
  GameEntity* building = selectedObject.Get();
  if (building == nullptr) return;
  if (!isDragging) {
    isDragging = true;
    const std::vector<IDragHandler*> handlers = dragHandlers;
    for (IDragHandler* handler : handlers) handler->OnDragStart(*building);
    building = selectedObject.Get();
    if (building == nullptr) return;
  }

  platform::Camera* camera = MainCamera();
  if (camera != nullptr && building->hasView()) {
    if (platform::SceneObject* view = building->view().view.Get()) {
      const platform::Vector3 finger =
          camera->ScreenToWorldPoint(GetFingerTouchHack(), platform::Engine::Current().screenSize);
      view->SetPosition({finger.x, finger.y, camera->Object().Position().z + 1.0f});
    }
  }
  HighlightCellUnderFinger(*building);
}

void DraggingController::HighlightCellUnderFinger(GameEntity& building) {
  WGridController* grid = _world.GridController.Get();
  if (grid == nullptr) return;
  Cell* cell = grid->GetNerbyCell(GetMouseTerrainPos());
  if (cell == nullptr || (lastCellDrag && *lastCellDrag == cell->coordinate)) return;
  if (GridCellController* tile = BaseGridController::TileOf(*cell)) tile->OnDragEnter();
  if (mergeHighlightController != nullptr) mergeHighlightController->HighlightMerges(building);
  if (lastCellDrag) {
    if (GridCellController* tile = BaseGridController::TileOf(grid->GetCell(*lastCellDrag))) tile->OnDragLeave();
    // The leave sets the tile to Normal, which also drops a partner mark on that tile.
    if (mergeHighlightController != nullptr) mergeHighlightController->HighlightMerges(building);
  }
  lastCellDrag = cell->coordinate;
}

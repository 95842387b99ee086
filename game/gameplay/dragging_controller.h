#pragma once
// DraggingController: one world's picking up, carrying and letting go of buildings.
//
//   idle ──press on a building of this world──▶ pressed (drawing order 80)
//   pressed ──the finger moves DragStartFraction of the screen away──▶ dragging: drag handlers
//            told OnDragStart; the building follows the finger, the cell under it is highlighted
//            and its merge partners are marked
//   release while dragging ──▶ drawing order 10, drag handlers told OnDragEnd (the merge rules),
//            highlights cleared, idle
//   release while only pressed (a tap) ──▶ drawing order 10, idle: a tap never moves anything
//
// Picking: the building standing on the cell the press landed on (by its cell, not by how far its
// picture reaches: a tall building's picture covers the cells behind it); only over a cell with
// nothing on it does the picture the press hit count. A press on a crate (its cell or its
// picture) is the crate opener's alone and picks nothing here.
//
// Presses arrive through the input manager's "LeftMouseDown" and "LeftMouseUp" actions, bound in
// the initialize step. The selection is held by handle: a building destroyed while held (a merge
// by another path, a prestige) reads as no selection.
//
// Scene layers by name: "Buildings" and "DragLayer" carry the pickable colliders of buildings,
// "Terrain" the ground under the grid, "UI" the controls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/entities/game_entity.h"
#include "game/gameplay/i_action_receiver.h"
#include "game/gameplay/i_drag_gate.h"
#include "game/gameplay/open_drag_gate.h"
#include "game/grid/dovra_int_vector2.h"
#include "platform/core/vector.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/component.h"

class IDragHandler;
class InputManager;
class MergeHighlighterController;
class World;
struct Cell;

namespace platform {
class Camera;
}  // namespace platform

class DraggingController : public IActionReceiver,
                           public platform::IInitializeSystem,
                           public platform::IExecuteSystem {
 public:
  // Drawing order of the carried building (above everything on the grid) and after it is let go.
  static constexpr int DraggedSortOrder = 80;
  static constexpr int DroppedSortOrder = 10;
  // How far the finger must move from the press, as a share of the screen's shorter side, before
  // a press becomes a drag.
  static constexpr float DragStartFraction = 0.015f;

  // Takes the world's merge highlighter, which is set on the world first.
  explicit DraggingController(World& world);
  // Unbinds from the input manager it bound to, when that is still alive.
  ~DraggingController() override;
  DraggingController(const DraggingController&) = delete;
  DraggingController& operator=(const DraggingController&) = delete;

  // Added once; null and repeats are ignored. Handlers are not owned and must outlive the drag.
  void AddDragHandler(IDragHandler* handler);

  // Reads layerPriority from the world's configuration and binds to the two pointer actions.
  void Initialize() override;
  // Carries the selected building (see the header comment); the world runs it only while playable.
  void Execute() override;

  bool OnActionTrigger(const std::string& actionID, const platform::Camera* current) override;
  bool OnActionEnd(const std::string& actionID, const platform::Camera* current) override;

  // The point where a ray from the main camera through the pointer meets the "Terrain" layer, or
  // the zero point when it meets nothing.
  static platform::Vector3 GetMouseTerrainPos();
  // The finger's screen point: the first touch (0, 0 without one) on touch input, else the mouse.
  static platform::Vector2 GetFingerTouchHack();
  // What a press picks (see the header comment): the building on the pressed cell, else the
  // entity whose view is the first hit of the pointer ray, by layerPriority, on "Buildings" or
  // "DragLayer"; null over a crate or when there is none.
  GameEntity* GetInputTarget() const;
  // The cell whose tile the terrain point lies on (the nearest tile within one cell's spacing).
  std::optional<DovraIntVector2> CellUnderPointer() const;
  bool DoesEntityBelongThisWorld(const GameEntity* entity) const;

  bool HandleLeftMouseDown(const platform::Camera* current);
  bool HandleLeftMouseUp(const platform::Camera* current);

  // Whether the tutorial lets the player drag; open until one is given. It must outlive the controller.
  void SetDragGate(const IDragGate& gate) { dragGate = &gate; }

  GameEntity* SelectedObject() const { return selectedObject.Get(); }
  bool IsDragging() const { return isDragging; }
  std::optional<DovraIntVector2> LastCellDrag() const { return lastCellDrag; }
  const std::vector<std::string>& LayerPriority() const { return layerPriority; }

 private:
  static platform::Camera* MainCamera();
  void ClearSelection();
  void HighlightCellUnderFinger(GameEntity& building);

  std::vector<std::string> layerPriority;
  GameEntityHandle selectedObject;
  bool isDragging = false;
  platform::Vector2 pressPosition;
  World& _world;
  MergeHighlighterController* mergeHighlightController;
  std::vector<IDragHandler*> dragHandlers;
  // The coordinate rather than the Cell: the grid's cell list is not ours to point into.
  std::optional<DovraIntVector2> lastCellDrag;
  platform::ComponentRef<InputManager> boundInput;
  OpenDragGate openDragGate;
  const IDragGate* dragGate = &openDragGate;  // never null
};

#pragma once
// BaseGridController: one world's rectangular grid of cells. It knows which cells the player has
// unlocked (from the player's experience in that world), what stands on a cell, and places
// entities on cells at once or with a slide. WGridController creates the cells.
//
// Occupancy counts an entity's anchor cell only (its grid position): a footprint larger than one
// cell must lie inside the grid but claims no further cells. Every catalogue building is 1 × 1.
//
// Cell lookups are linear scans of Cells (grids hold tens of cells). Who stands on a cell comes
// from a cell -> entity table, rebuilt from the world manager's list in one pass whenever that list
// or any entity's components changed since the last build (their change counters), so a question
// about every cell costs cells + entities, not cells x entities. Grid positions therefore change
// through the grid (PositionEntity, LerpEntityToPosition) or the Grid component's Add/Replace.
// Asking for a cell that does not exist throws std::out_of_range with
// "There is no cell registered at x: {0} y: {1} coordinate".

#include <cstdint>
#include <memory>
#include <vector>

#include "game/entities/game_entity.h"
#include "game/grid/cell.h"
#include "game/grid/dovra_int_vector2.h"
#include "game/grid/world_type.h"
#include "game/worlds/cell_state.h"
#include "game/worlds/no_info_notices.h"
#include "game/worlds/null_view_stack.h"
#include "platform/core/vector.h"
#include "platform/tween/easing.h"

class CameraSizeController;
class DataProvider;
class GridCellController;
class IWorldDataContext;
class PlayerNewWorldData;
class WorldManager;

class BaseGridController {
 public:
  // The title, text and picture of the popup that announces newly unlocked cells.
  static constexpr const char* LevelUpTitle = "LEVEL UP!";
  static constexpr const char* LevelUpText = "MORE SPACE HAS\nBEEN UNLOCKED";
  static constexpr const char* LevelUpImage = "off";
  static constexpr const char* InfoPanelViewId = "info_panel";  // read to skip an announcement only
  // The persisted tutorial flag after which unlocks are announced.
  // The first world's real level at which no unlock is announced while the first world is shown.
  static constexpr int SilentUnlockLevel = 8;

  virtual ~BaseGridController();
  BaseGridController(const BaseGridController&) = delete;
  BaseGridController& operator=(const BaseGridController&) = delete;

 private:
  NullViewStack nullViews;
  NoInfoNotices noNotices;

 public:

  std::vector<Cell> Cells;  // creation order: row by row, x fastest
  DovraIntVector2 GridSize;
  ::WorldManager* WorldManager = nullptr;
  ::DataProvider* DataProvider = nullptr;
  IWorldDataContext* GameDataContext = nullptr;   // may be null: nothing is published
  IViewStack* NavigationController = &nullViews;  // never null: the null view stack until one is given
  IInfoNotices* InfoNotices = &noNotices;         // never null: shows the "LEVEL UP!" popup
  ::CameraSizeController* CameraSizeController = nullptr;  // may be null: the camera is not refitted
  WorldType Type = WorldType::First;

  // ---- cells
  Cell& GetCell(int x, int y);
  const Cell& GetCell(int x, int y) const;
  Cell& GetCell(DovraIntVector2 coordinate) { return GetCell(coordinate.x, coordinate.y); }
  // World position of the cell's tile.
  platform::Vector3 GetCellPosition(int x, int y) const;
  platform::Vector3 GetCellPosition(DovraIntVector2 coordinate) const {
    return GetCellPosition(coordinate.x, coordinate.y);
  }
  std::vector<Cell*> GetUnlockedCells();
  // Unlocked cells with nothing standing on them.
  int GetNumEmptyCells() const;
  // Unlocked cells within `range` of `center` on both axes (a square), in Cells order.
  std::vector<Cell*> GetPartyCells(int range, DovraIntVector2 center);
  // The unlocked cell whose tile is nearest to the point (the earlier cell on a tie); null when no
  // cell is unlocked.
  Cell* GetNerbyCell(platform::Vector3 worldPosition);
  // The position of the nearest tile among all cells (the earlier on a tie); zero without cells.
  platform::Vector3 WorldToCellPosition(platform::Vector3 worldPosition) const;

  // ---- entities on cells
  // The first of the world manager's entities of this world whose grid position is the
  // coordinate; null when there is none.
  GameEntity* GetEntity(int x, int y) const;
  GameEntity* GetEntity(DovraIntVector2 coordinate) const { return GetEntity(coordinate.x, coordinate.y); }

  // ---- rules
  // The unlock rule, evaluated afresh: whether the player's experience in this world reaches a
  // progression step that lists the cell.
  bool IsCellUnlocked(int x, int y) const;
  bool IsCellUnlocked(DovraIntVector2 coordinate) const { return IsCellUnlocked(coordinate.x, coordinate.y); }
  bool IsCellTempLocked(int x, int y) const { return GetCell(x, y).isTempLocked; }
  bool IsCellTempLocked(DovraIntVector2 coordinate) const { return IsCellTempLocked(coordinate.x, coordinate.y); }
  bool IsOccupied(int x, int y, const GameEntity* ignoreEntity) const {
    return IsOccupied(x, y, DovraIntVector2(1, 1), ignoreEntity);
  }
  // False outside the grid; otherwise true when an entity of this world other than
  // `ignoreEntity` stands at (x, y) and the unlock rule allows that cell. So a locked cell always
  // reads as free.
  bool IsOccupied(int x, int y, DovraIntVector2 dimension, const GameEntity* ignoreEntity) const;
  // An entity stands at the cell and the cell is unlocked.
  bool IsOccupied(const Cell& cell) const;
  bool IsValidPosition(int x, int y, DovraIntVector2 dimension) const {
    return IsValidX(x, dimension.x) && IsValidY(y, dimension.y);
  }
  // Positions may come from a saved record or a script, so the span is checked without adding to the
  // position (which could overflow): the footprint must fit in what is left of the row or column.
  bool IsValidX(int x, int xDimension) const { return FitsIn(x, xDimension, GridSize.x); }
  bool IsValidY(int y, int yDimension) const { return FitsIn(y, yDimension, GridSize.y); }
  static bool FitsIn(int at, int span, int size) { return at >= 0 && span >= 1 && at < size && span <= size - at; }
  PlayerNewWorldData& GetPlayerNewWorldData() const;

  // Drawing order of an entity standing in row y: lower rows draw in front.
  int EntitySortOrder(int y) const;

  // ---- commands
  // PositionEntity at the entity's own grid position, ignoring the entity itself.
  bool PositionEntity(GameEntity& gridObject, bool persistChange);
  // Places at once. When the target is free: the grid position, the view's position and drawing
  // order follow, and the saved building is moved. In every case the entity joins this world and
  // the world manager. True when the target was occupied (nothing moved), false when placed.
  bool PositionEntity(GameEntity& gridObject, int xPos, int yPos, bool persistChange, const GameEntity* ignoreEntity);
  // The same contract, but the view slides to the cell over `duration` seconds. The cell is
  // temp-locked until the slide ends; then its drawing order is set. Everything else happens at
  // once.
  bool LerpEntityToPosition(GameEntity& gridObject, int xPos, int yPos, bool persistChange,
                            const GameEntity* ignoreEntity, platform::Ease easeType, float duration);
  void SetCellTempLock(int x, int y, bool locked) { GetCell(x, y).isTempLocked = locked; }
  // Tile order, lock display and state (Normal when unlocked, Hidden when locked); `state` is not
  // used.
  void SetGridCellProperties(Cell& cell, bool isUnlocked, int sortOrder, CellState state = CellState::Normal);
  // Unlocks, with the unlock effect, every locked cell the rule now allows. When any did: the
  // camera refits, and after cameraZoomOutTime seconds the "LEVEL UP!" popup is shown through
  // InfoNotices unless the first world is shown at real level 8, the "Shop" tutorial flag is not
  // set, or the info panel is already on top.
  void TryUnlockCells();
  // Locks again every unlocked cell the rule no longer allows (the prestige reset); every cell
  // that was unlocked shows the unlock effect.
  void ClearCells();
  void ClearCell(int x, int y);
  // The padlock shows on the locked cells the next level-up opens (DataProvider::IsCellInNextArea)
  // and on no other: the rest of the locked ground stays calm. Run once the cells exist and after
  // every change of the open area.
  void ShowNextAreaLocks();

  static GridCellController* TileOf(const Cell& cell);

 protected:
  BaseGridController();

 private:
  // Whether the announcement's conditions hold at the moment it is due.
  bool ShouldAnnounceUnlock() const;
  void AnnounceUnlock();
  // Placement common to both forms; `slide` moves the view and sets the order when it ends.
  bool Place(GameEntity& gridObject, int xPos, int yPos, bool persistChange, const GameEntity* ignoreEntity,
             bool slide, platform::Ease easeType, float duration);

  // The entity table's slot of an in-grid coordinate (row by row, x fastest).
  std::size_t TableIndex(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(GridSize.x) + static_cast<std::size_t>(x);
  }
  // Rebuilds the table when the world manager's list or the pool's components changed since.
  void RefreshOccupants() const;
  bool StandsAt(const GameEntity& entity, DovraIntVector2 at) const;

  mutable std::vector<GameEntityHandle> occupants;
  mutable DovraIntVector2 occupantsSize{-1, -1};
  mutable std::uint64_t occupantsListStamp = 0;
  mutable std::uint64_t occupantsPoolStamp = 0;

  // Lambdas handed to tweens and delayed calls hold this weakly, so a grid that goes away first is
  // not reached.
  std::shared_ptr<BaseGridController*> self;
};

/*
 * Keeps one world's grid: which cells are unlocked, which entity stands on each, and how entities
 * get placed or slid onto them. Occupancy is not stored on the cells; GetEntity derives it from
 * the world manager's list through a cached table that is rebuilt when change counters move. Both
 * placement commands run through Place, which checks occupancy, writes the grid position, moves
 * the view and then registers the entity. Each cell's isUnlocked flag is a stored copy of the
 * player's progress, brought up to date by TryUnlockCells and ClearCells. Work that finishes later
 * reaches the grid through a weak token that the destructor empties.
 */
#include "game/worlds/base_grid_controller.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/game_config.h"
#include "game/data/persisted_keys.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/i_world_data_context.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"

namespace {

[[noreturn]] void ThrowNoCell(int x, int y) {
  throw std::out_of_range(fmt::format("There is no cell registered at x: {0} y: {1} coordinate", x, y));
}

// A cell without a live tile reports the origin, so the distance searches below treat it as
// standing at (0, 0, 0).
platform::Vector3 TilePosition(const Cell& cell) {
  const platform::SceneObject* tile = cell.view.Get();
  return tile != nullptr ? tile->Position() : platform::Vector3{};
}

}  // namespace

// The shared pointer holds this object's address, not the object. Callbacks keep a weak reference
// to it and can tell whether the grid still exists.
BaseGridController::BaseGridController() : self(std::make_shared<BaseGridController*>(this)) {}

BaseGridController::~BaseGridController() {
  *self = nullptr;
  // The engine may already be gone at shutdown, hence the check. Pending calls were added with
  // this grid as owner, which is how CancelAll finds them.
  if (platform::Engine::HasCurrent()) platform::Engine::Current().delayedCalls.CancelAll(this);
}

// ---- cells -------------------------------------------------------------------------------------

Cell& BaseGridController::GetCell(int x, int y) {
  // The cast is sound because this overload runs only on a non-const grid, whose cells may be
  // changed.
  return const_cast<Cell&>(std::as_const(*this).GetCell(x, y));
}

// Scans the list and throws std::out_of_range when no cell has the coordinate, so callers never
// get a placeholder cell.
const Cell& BaseGridController::GetCell(int x, int y) const {
  for (const Cell& cell : Cells) {
    if (cell.coordinate.x == x && cell.coordinate.y == y) return cell;
  }
  ThrowNoCell(x, y);
}

platform::Vector3 BaseGridController::GetCellPosition(int x, int y) const { return TilePosition(GetCell(x, y)); }

// The results point into Cells, so a change made through them changes the grid's own cells.
std::vector<Cell*> BaseGridController::GetUnlockedCells() {
  std::vector<Cell*> out;
  for (Cell& cell : Cells) {
    if (cell.isUnlocked) out.push_back(&cell);
  }
  return out;
}

int BaseGridController::GetNumEmptyCells() const {
  int count = 0;
  for (const Cell& cell : Cells) {
    if (cell.isUnlocked && !IsOccupied(cell.coordinate.x, cell.coordinate.y, nullptr)) ++count;
  }
  return count;
}

// The range is a square, diagonals included, and the centre counts too: range 1 around (2, 2)
// covers x and y from 1 to 3, at most nine distinct coordinates. Locked cells are left out.
std::vector<Cell*> BaseGridController::GetPartyCells(int range, DovraIntVector2 center) {
  std::vector<Cell*> out;
  for (Cell& cell : Cells) {
    if (cell.isUnlocked && std::abs(cell.coordinate.x - center.x) <= range &&
        std::abs(cell.coordinate.y - center.y) <= range) {
      out.push_back(&cell);
    }
  }
  return out;
}

// Considers unlocked cells only and returns null when there are none. On equal distances the
// earlier cell in Cells wins, since the comparison is strict.
Cell* BaseGridController::GetNerbyCell(platform::Vector3 worldPosition) {
  Cell* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (Cell& cell : Cells) {
    if (!cell.isUnlocked) continue;
    const float d = platform::Vector3::Distance(worldPosition, TilePosition(cell));
    if (d < best) {
      best = d;
      nearest = &cell;
    }
  }
  return nearest;
}

// Unlike GetNerbyCell, this also considers locked cells. With no cells at all it returns the zero
// vector.
platform::Vector3 BaseGridController::WorldToCellPosition(platform::Vector3 worldPosition) const {
  platform::Vector3 nearest{};
  float best = std::numeric_limits<float>::infinity();
  for (const Cell& cell : Cells) {
    const platform::Vector3 p = TilePosition(cell);
    const float d = platform::Vector3::Distance(worldPosition, p);
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  return nearest;
}

// ---- entities on cells -------------------------------------------------------------------------

bool BaseGridController::StandsAt(const GameEntity& e, DovraIntVector2 at) const {
  // The world must match as well as the position, because entities of different worlds can share
  // the same coordinates.
  return e.hasGrid() && e.hasWorld() && e.world().WorldType == Type && e.grid().gridPosition == at;
}

// Rebuilds the cell table only when the grid size, the manager's list counter or the pool's
// counter differs from the last build, so repeated lookups avoid scanning every entity.
void BaseGridController::RefreshOccupants() const {
  const std::uint64_t listStamp = WorldManager->ChangeCount();
  const std::uint64_t poolStamp = WorldManager->Pool().Pool().ChangeCount();
  if (occupantsSize == GridSize && listStamp == occupantsListStamp && poolStamp == occupantsPoolStamp) return;
  occupantsSize = GridSize;
  occupantsListStamp = listStamp;
  occupantsPoolStamp = poolStamp;
  occupants.assign(static_cast<std::size_t>(std::max(GridSize.x, 0)) * static_cast<std::size_t>(std::max(GridSize.y, 0)),
                   GameEntityHandle());
  // The first in the manager's order wins a cell, as a scan of the list would find it.
  WorldManager->FindEntity([&](GameEntity& e) {
    // Every path of this callback answers false, so the search never stops early and visits the
    // whole list.
    if (!e.hasGrid() || !e.hasWorld() || e.world().WorldType != Type) return false;
    const DovraIntVector2 at = e.grid().gridPosition;
    if (!IsValidPosition(at.x, at.y, DovraIntVector2(1, 1))) return false;
    GameEntityHandle& slot = occupants[TableIndex(at.x, at.y)];
    if (!slot.IsValid()) slot = GameEntityHandle(&e);
    return false;
  });
}

GameEntity* BaseGridController::GetEntity(int x, int y) const {
  // The world manager's list, not the pool: an entity taken off the grid (a merge partner about to
  // be destroyed) no longer stands anywhere.
  const DovraIntVector2 at(x, y);
  // The table has no slot for such a position, so the list is scanned directly instead of indexing
  // out of bounds.
  if (!IsValidPosition(x, y, DovraIntVector2(1, 1))) {
    return WorldManager->FindEntity([&](const GameEntity& e) { return StandsAt(e, at); });
  }
  RefreshOccupants();
  GameEntity* found = occupants[TableIndex(x, y)].Get();
  if (found != nullptr && !StandsAt(*found, at)) {
    // Moved by a plain write to its grid position: the table is stale, whatever the counters say.
    occupantsSize = DovraIntVector2(-1, -1);
    // The size of -1 by -1 set just above cannot match the grid's, which forces this call to
    // rebuild the table.
    RefreshOccupants();
    found = occupants[TableIndex(x, y)].Get();
  }
  return found;
}

// ---- rules -------------------------------------------------------------------------------------

PlayerNewWorldData& BaseGridController::GetPlayerNewWorldData() const {
  return DataProvider->GetPlayerData().WorldData(Type);
}

// Asks the player's current experience and progression path, not the cell's stored isUnlocked
// flag; the two can differ until TryUnlockCells or ClearCells runs.
bool BaseGridController::IsCellUnlocked(int x, int y) const {
  const PlayerNewWorldData& world = GetPlayerNewWorldData();
  return DataProvider->IsCellUnlocked(world.Exp(), DovraIntVector2(x, y), world.ProgressionPath());
}

// The dimension takes part in the bounds check only; the entity lookup is for (x, y) alone. A
// rejected position counts as not occupied, so Place then relies on GetCellPosition to throw if no
// cell is there.
bool BaseGridController::IsOccupied(int x, int y, DovraIntVector2 dimension, const GameEntity* ignoreEntity) const {
  if (!IsValidPosition(x, y, dimension)) return false;
  const GameEntity* standing = GetEntity(x, y);
  if (standing == nullptr || !IsCellUnlocked(x, y)) return false;
  return ignoreEntity == nullptr || standing != ignoreEntity;
}

bool BaseGridController::IsOccupied(const Cell& cell) const {
  return GetEntity(cell.coordinate) != nullptr && cell.isUnlocked;
}

// Lower rows draw with a higher order: with five rows, y = 1 gives 4 and y = 4 gives 1. The inner
// max keeps the upper bound from falling below zero, which std::clamp does not allow.
int BaseGridController::EntitySortOrder(int y) const { return std::clamp(GridSize.y - y, 0, std::max(GridSize.y, 0)); }

// ---- commands ----------------------------------------------------------------------------------

bool BaseGridController::PositionEntity(GameEntity& gridObject, bool persistChange) {
  const DovraIntVector2 at = gridObject.grid().gridPosition;
  // The entity is passed as its own ignoreEntity, so standing on its cell already does not block
  // it.
  return PositionEntity(gridObject, at.x, at.y, persistChange, &gridObject);
}

bool BaseGridController::PositionEntity(GameEntity& gridObject, int xPos, int yPos, bool persistChange,
                                        const GameEntity* ignoreEntity) {
  return Place(gridObject, xPos, yPos, persistChange, ignoreEntity, false, platform::Ease::Default, 0.0f);
}

bool BaseGridController::LerpEntityToPosition(GameEntity& gridObject, int xPos, int yPos, bool persistChange,
                                              const GameEntity* ignoreEntity, platform::Ease easeType,
                                              float duration) {
  return Place(gridObject, xPos, yPos, persistChange, ignoreEntity, true, easeType, duration);
}

// Returns true when the target was occupied, meaning the entity did not move; false means it was
// placed.
bool BaseGridController::Place(GameEntity& gridObject, int xPos, int yPos, bool persistChange,
                               const GameEntity* ignoreEntity, bool slide, platform::Ease easeType, float duration) {
  const DovraIntVector2 dimensions = gridObject.hasGrid() ? gridObject.grid().dimensions : DovraIntVector2(1, 1);
  const bool occupied = IsOccupied(xPos, yPos, dimensions, ignoreEntity);
  if (!occupied) {
    const platform::Vector3 target = GetCellPosition(xPos, yPos);
    if (gridObject.hasGrid()) {
      gridObject.grid().gridPosition = DovraIntVector2(xPos, yPos);
    } else {
      gridObject.AddGrid(DovraIntVector2(1, 1), DovraIntVector2(xPos, yPos));
    }
    if (gridObject.hasView()) {
      ViewComponent& view = gridObject.view();
      if (slide) {
        // The cell stays locked for the length of the slide; the completion callback below
        // releases it and only then sets the layer order.
        SetCellTempLock(xPos, yPos, true);
        std::weak_ptr<BaseGridController*> grid = self;
        // A handle rather than a reference, since the entity may be destroyed before the slide
        // ends.
        GameEntityHandle entity(&gridObject);
        view.LerpViewToPosition(target, duration, easeType, [grid, entity, xPos, yPos] {
          auto held = grid.lock();
          if (!held || *held == nullptr) return;
          BaseGridController& me = **held;
          me.SetCellTempLock(xPos, yPos, false);
          if (GameEntity* e = entity.Get(); e != nullptr && e->hasView()) {
            e->view().SetViewLayerOrder(me.EntitySortOrder(yPos));
          }
        });
      } else {
        view.SetViewToPosition(target);
        view.SetViewLayerOrder(EntitySortOrder(yPos));
      }
    } else if (slide) {
      // Nothing to slide, so nothing holds the cell.
      SetCellTempLock(xPos, yPos, false);
    }
  }
  // From here on the steps run even when the cell was occupied: the entity still joins this world
  // and the manager's list, keeping its old grid position.
  if (gridObject.hasWorld()) {
    gridObject.world().WorldType = Type;
  } else {
    gridObject.AddWorld(Type);
  }
  WorldManager->AddEntity(gridObject, persistChange);
  // Saved positions are keyed by the view's entityId, so an entity without a view has nothing to
  // update.
  if (!occupied && gridObject.hasView()) DataProvider->UpdateDataGridPositions(gridObject.view().entityId, xPos, yPos);
  return occupied;
}

void BaseGridController::SetGridCellProperties(Cell& cell, bool isUnlocked, int sortOrder, CellState /*state*/) {
  GridCellController* tile = TileOf(cell);
  if (tile == nullptr) return;
  tile->SetSortOrder(sortOrder);
  tile->SetUnlocked(isUnlocked, false);
  // The state shown follows from isUnlocked alone; the state argument is not used.
  tile->SetState(isUnlocked ? CellState::Normal : CellState::Hidden);
}

// Only ever opens cells. When nothing new opened it stops before the camera change and the notice,
// so repeated calls are harmless to both.
void BaseGridController::TryUnlockCells() {
  bool unlockedAny = false;
  for (Cell& cell : Cells) {
    if (cell.isUnlocked || !IsCellUnlocked(cell.coordinate)) continue;
    cell.isUnlocked = true;
    if (GridCellController* tile = TileOf(cell)) {
      tile->SetUnlocked(true, true);
      tile->SetState(CellState::Normal);
    }
    unlockedAny = true;
  }
  if (!unlockedAny) return;
  ShowNextAreaLocks();
  if (CameraSizeController != nullptr) CameraSizeController->UpdateSizeAndPosition();

  const GameConfig* firstWorld = DataProvider->TryGetSingleData<GameConfig>(DataPaths::GAME_CONFIG);
  // The notice waits for the camera's zoom-out time, or is queued with no delay when the config is
  // absent.
  const double delay = firstWorld != nullptr ? firstWorld->cameraZoomOutTime : 0.0;
  std::weak_ptr<BaseGridController*> grid = self;
  platform::Engine::Current().delayedCalls.Add(
      delay,
      [grid] {
        // The conditions are tested when the delay ends, so a panel opened in the meantime is
        // taken into account.
        auto held = grid.lock();
        if (held && *held != nullptr && (*held)->ShouldAnnounceUnlock()) (*held)->AnnounceUnlock();
      },
      {.owner = this});
}

bool BaseGridController::ShouldAnnounceUnlock() const {
  // The silent level mutes the notice unless the second world is active; the level compared is the
  // first world's even when this grid belongs to another.
  const bool quietLevel =
      DataProvider->GetRealPlayerLevel(WorldType::First) == SilentUnlockLevel && World::ActiveWorld() != WorldType::Second;
  if (quietLevel) return false;
  const auto& database = DataProvider->Database();
  // Without a database, or before the shop step is recorded as done, no notice appears.
  if (!database || !database->GetBool(std::string(PersistedKeys::SHOP_STEP_DONE), false)) return false;
  const std::optional<std::string> current = NavigationController->CurrentViewId();
  if (current && *current == InfoPanelViewId) return false;
  return true;
}

void BaseGridController::AnnounceUnlock() { InfoNotices->ShowInfo(LevelUpTitle, LevelUpText, LevelUpImage); }

// The reverse of TryUnlockCells: rechecks unlocked cells against current progress and locks those
// no longer earned. It opens none, and leaves entities where they stand.
void BaseGridController::ClearCells() {
  for (Cell& cell : Cells) {
    if (!cell.isUnlocked) continue;
    const bool stays = IsCellUnlocked(cell.coordinate);
    cell.isUnlocked = stays;
    if (GridCellController* tile = TileOf(cell)) {
      tile->SetUnlocked(stays, true);
      tile->SetState(stays ? CellState::Normal : CellState::Hidden);
    }
  }
  ShowNextAreaLocks();
}

// Shows a lock only on locked cells of the next area; locked cells further out show none. It reads
// the stored flags, so callers update those first.
void BaseGridController::ShowNextAreaLocks() {
  const PlayerNewWorldData& world = GetPlayerNewWorldData();
  for (const Cell& cell : Cells) {
    GridCellController* tile = TileOf(cell);
    if (tile == nullptr) continue;
    tile->SetLockShown(!cell.isUnlocked &&
                       DataProvider->IsCellInNextArea(world.Exp(), cell.coordinate, world.ProgressionPath()));
  }
}

void BaseGridController::ClearCell(int /*x*/, int /*y*/) {}

// Null when the tile is gone or lacks the component; callers check for it.
GridCellController* BaseGridController::TileOf(const Cell& cell) {
  platform::SceneObject* tile = cell.view.Get();
  return tile != nullptr ? tile->GetComponent<GridCellController>() : nullptr;
}

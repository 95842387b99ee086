/*
 * Tracks placed entities through three pieces of state that move together: the list of handles,
 * the table of ids in use and a change counter. Adding an entity marks its id and removing it
 * frees the id, while destroying touches neither list nor table, so removal has to come first.
 * Saving rebuilds the record's city from the list. Restoring checks a saved entry before and after
 * building its entity, and only then reserves an id and places it on the grid.
 */
#include "game/worlds/world_manager.h"

#include <algorithm>
#include <string>

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/entities/enum_text.h"
#include "game/entities/game_matcher.h"
#include "game/entities/game_pool.h"
#include "game/entities/scene_object_destroy_extension.h"
#include "game/worlds/base_grid_controller.h"
#include "platform/core/log.h"

namespace {

// A crate is named by its crate id, a building by its building id; the type and level follow in
// both cases.
std::string Describe(const PlayerBuilding& saved) {
  return fmt::format("saved {} \"{}\" ({} level {}, world {}, id {}) at ({}, {})",
                     saved.IsCrate() ? "crate" : "building", saved.IsCrate() ? saved.CrateId() : saved.BuildingId(),
                     EnumText(saved.Type()), saved.Level(), EnumText(saved.WorldType()), saved.EntityId(),
                     saved.GridPosition().x, saved.GridPosition().y);
}

}  // namespace

WorldManager::WorldManager(EntityBuilder& builder_) : builder(builder_) {}

// ---- the entity list ---------------------------------------------------------------------------

bool WorldManager::Contains(const GameEntity& entity) const {
  // The handle takes a non-const pointer; here it serves only for comparison, and the entity is
  // not changed.
  const GameEntityHandle wanted(const_cast<GameEntity*>(&entity));
  if (!wanted) return false;
  return std::find(worldEntities.begin(), worldEntities.end(), wanted) != worldEntities.end();
}

void WorldManager::AddEntity(GameEntity& entity, bool persistChange) {
  // Counted before the early return, because a call for an entity already listed can mean that it
  // has moved.
  ++changeCount;
  if (!entity.IsAlive() || Contains(entity)) return;
  // Entities destroyed without being removed are dropped here, so the list cannot grow with them.
  std::erase_if(worldEntities, [](const GameEntityHandle& h) { return !h.IsValid(); });
  worldEntities.emplace_back(&entity);
  if (entity.hasView()) {
    ViewComponent& view = entity.view();
    // GetAvailableId only finds an id; LockId marks it. Without the mark, the next new entity
    // would get the same number. An id set earlier, as by a restore, is kept and simply marked
    // again.
    if (view.entityId == -1) view.entityId = GetAvailableId();
    LockId(view.entityId);
  }
  // Saved last, so the city is written with the entity listed and its id settled.
  if (persistChange) PersistMapChanges();
}

void WorldManager::RemoveEntity(GameEntity& entity, bool persistChange) {
  ++changeCount;
  const GameEntityHandle wanted(&entity);
  auto it = std::find(worldEntities.begin(), worldEntities.end(), wanted);
  if (!wanted || it == worldEntities.end()) return;
  worldEntities.erase(it);
  // Only the table entry is cleared; the view keeps its number.
  if (entity.hasView()) UnLockId(entity.view().entityId);
  if (persistChange) PersistMapChanges();
}

void WorldManager::DestroyEntity(GameEntity& entity) {
  GamePool& pool = builder.Pool();
  // Tested before any component is read, so a second call for an entity the pool has let go does
  // nothing.
  if (!pool.HasEntity(&entity)) return;
  // The scene object goes first, since its reference is read from the entity's view, which cannot
  // be used once the pool has destroyed the entity.
  if (entity.hasView()) SceneObjectDestroyExtension::DestroySceneObject(entity.view().view);
  pool.DestroyEntity(entity);
}

std::size_t WorldManager::Count() const {
  // Handles of destroyed entities can stay listed until the next new entity is added, so the
  // list's size may be larger than this count.
  return static_cast<std::size_t>(std::count_if(worldEntities.begin(), worldEntities.end(),
                                                [](const GameEntityHandle& h) { return h.IsValid(); }));
}

// ---- ids ---------------------------------------------------------------------------------------

int WorldManager::GetAvailableId() const {
  // With ids 0, 1 and 3 in use this returns 2. The result is not reserved: two calls without a
  // LockId between them give the same id.
  for (int id = 0; id < EntityIdCount; ++id) {
    if (!Ids[static_cast<std::size_t>(id)]) return id;
  }
  throw std::runtime_error(NoIdLeftMessage);
}

void WorldManager::LockId(int id) {
  if (id < 0) return;
  if (id >= EntityIdCount) {
    platform::LogWarning(fmt::format("WorldManager: entity id {} is outside the id table; not marked", id));
    return;
  }
  Ids[static_cast<std::size_t>(id)] = true;
}

void WorldManager::UnLockId(int id) {
  if (id < 0 || id >= EntityIdCount) return;
  Ids[static_cast<std::size_t>(id)] = false;
}

bool WorldManager::IsIdInUse(int id) const {
  return id >= 0 && id < EntityIdCount && Ids[static_cast<std::size_t>(id)];
}

// ---- saving ------------------------------------------------------------------------------------

void WorldManager::PersistMapChanges() {
  DataProvider& dataProvider = builder.GetDataProvider();
  PlayerData& record = dataProvider.GetPlayerData();
  // The city is emptied and refilled from the list, so whatever is not listed at this moment drops
  // out of the record. A save halfway through a restore would lose the entries not placed yet.
  record.ClearBuildings();
  for (GameEntity* entity : GetAllEntities()) {
    // Listed entities that are neither building nor crate are not written.
    if (entity->hasBuilding() || entity->hasCrate()) record.AddPlayerBuilding(builder.CreatePlayerBuilding(*entity));
  }
  dataProvider.PersistData(std::string(DataPaths::DEFAULT_PLAYER_DATA), record);
}

// ---- restoring ---------------------------------------------------------------------------------

GameEntity* WorldManager::RestorePlayerBuilding(PlayerBuilding& saved, BaseGridController& grid) {
  const DovraIntVector2 at = saved.GridPosition();
  if (saved.WorldType() != grid.Type) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " belongs to another world; skipped");
    return nullptr;
  }
  // The range is tested before the cell's lock is asked for, so that question concerns only a cell
  // the grid has.
  if (!grid.IsValidPosition(at.x, at.y, DovraIntVector2(1, 1))) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " lies outside the grid; skipped");
    return nullptr;
  }
  if (!grid.IsCellUnlocked(at)) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " stands on a locked cell; skipped");
    return nullptr;
  }
  int id = saved.EntityId();
  // -1 passes quietly and gets a fresh id below; -2 or 1000 is logged first and then treated as
  // -1.
  if (id < -1 || id >= EntityIdCount) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " has an id outside 0 … 999; it gets a fresh id");
    id = -1;
  } else if (IsIdInUse(id)) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " has an id already in use; it gets a fresh id");
    id = -1;
  }

  GameEntity* entity = builder.CreateBuildingFromPlayerData(saved);
  if (entity == nullptr) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " is not in the catalogue any more; skipped");
    return nullptr;
  }
  // This test needs the built entity as an argument, so a refusal here must destroy it again. No
  // id has been marked yet, so none has to be freed.
  if (grid.IsOccupied(at.x, at.y, entity)) {
    platform::LogWarning("WorldManager: " + Describe(saved) + " stands on a cell already taken; skipped");
    DestroyEntity(*entity);
    return nullptr;
  }
  if (id < 0) id = GetAvailableId();
  LockId(id);
  // Set before placement: AddEntity keeps an id it finds in the view, but would hand out another
  // one if it still found -1.
  entity->view().entityId = id;
  // A fresh id goes back into the record, so the entry's later moves and merges find it.
  saved.SetEntityId(id);
  grid.PositionEntity(*entity, at.x, at.y, false, nullptr);
  return entity;
}

// ---- queries -----------------------------------------------------------------------------------

template <class Keep>
std::vector<GameEntity*> WorldManager::Collect(Keep keep) const {
  std::vector<GameEntity*> out;
  for (const GameEntityHandle& handle : worldEntities) {
    GameEntity* entity = handle.Get();
    // Handles of destroyed entities give null and are dropped before the filter sees them. The
    // result is a separate vector, so callers may add or remove entities while walking it.
    if (entity != nullptr && keep(*entity)) out.push_back(entity);
  }
  return out;
}

namespace {
// The component is tested first, so an entity without a world belongs to none.
bool InWorld(const GameEntity& e, WorldType type) { return e.hasWorld() && e.world().WorldType == type; }
}  // namespace

std::vector<GameEntity*> WorldManager::GetAllGridEntities(WorldType type) const {
  return Collect([type](const GameEntity& e) { return e.hasGrid() && InWorld(e, type); });
}

std::vector<GameEntity*> WorldManager::GetAllBuildingEntities(WorldType type) const {
  return Collect([type](const GameEntity& e) { return e.hasBuilding() && InWorld(e, type); });
}

std::vector<GameEntity*> WorldManager::GetAllCrateEntities(WorldType type) const {
  return Collect([type](const GameEntity& e) { return e.hasCrate() && InWorld(e, type); });
}

std::vector<GameEntity*> WorldManager::GetAllEntities(WorldType /*type*/) const { return GetAllEntities(); }

std::vector<GameEntity*> WorldManager::GetAllEntities() const {
  return Collect([](const GameEntity&) { return true; });
}

std::vector<GameEntity*> WorldManager::GetAllShakerEntities() const {
  return Collect([](const GameEntity& e) { return e.hasShake(); });
}

std::vector<GameEntity*> WorldManager::GetAllSoftCurrGenEntities() const {
  return Collect([](const GameEntity& e) { return e.hasSoftCurrencyGenerator(); });
}

GameEntity* WorldManager::GetEntityWithView(platform::ObjectRef view) const {
  // Only entities with a Grid component are searched, so a view whose entity has none is not
  // found.
  for (GameEntity* entity : builder.Pool().GetEntities(GameMatcher::Grid())) {
    if (entity->hasView() && entity->view().view == view) return entity;
  }
  return nullptr;
}

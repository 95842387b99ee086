#pragma once
// WorldManager: owns the list of every entity placed on any grid, hands out entity ids, answers
// entity queries and writes the player's city into the save record.
//
// Entities are held by handle: an entity destroyed without being removed first drops out of every
// query instead of being read after its object was reused.
//
// Ids. An entity's id is its View's entityId, an index 0 … EntityIdCount − 1 into this manager's
// id table (−1: none yet). New entities get the lowest free id; removing an entity frees its id.
// The table belongs to the manager (there is one per game), so it starts empty with each game.
//
// Restoring a saved city. RestorePlayerBuilding places one saved entry and refuses, with a log line
// and without creating anything, what would break the game later: a position outside the grid or
// on a cell the player has not unlocked, an entry of another world, a building or crate the
// catalogue no longer has, a cell another entity already holds. A saved id outside the table or
// already in use is replaced by a fresh id, which is written back into the entry.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/data/player_building.h"
#include "game/entities/entity_builder.h"
#include "game/entities/game_entity.h"
#include "game/grid/world_type.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/object_ref.h"

class BaseGridController;
class DataProvider;
class GamePool;

class WorldManager : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  static constexpr int EntityIdCount = 1000;
  static constexpr const char* NoIdLeftMessage = "Not Available Entity Id!";

  // The builder (and its pool and data provider) must outlive the manager.
  explicit WorldManager(EntityBuilder& builder);

  EntityBuilder& Builder() const { return builder; }
  GamePool& Pool() const { return builder.Pool(); }
  DataProvider& GetDataProvider() const { return builder.GetDataProvider(); }

  // ---- the entity list
  // Ignored when the entity is listed already. Otherwise appends it, gives it the lowest free id
  // when it has none, marks its id in use and, with `persistChange`, saves the city.
  void AddEntity(GameEntity& entity, bool persistChange);
  // Ignored when the entity is not listed. Otherwise removes it, frees its id and, with
  // `persistChange`, saves the city. The entity itself lives on.
  void RemoveEntity(GameEntity& entity, bool persistChange);
  // Destroys the entity's scene object and the entity, when the pool still holds it. The list is
  // not touched: callers remove first.
  void DestroyEntity(GameEntity& entity);
  bool Contains(const GameEntity& entity) const;

  // ---- ids
  // The lowest free id; std::runtime_error "Not Available Entity Id!" when all are in use.
  int GetAvailableId() const;
  // Negative ids are ignored; ids beyond the table too (with a log line).
  void LockId(int id);
  void UnLockId(int id);
  bool IsIdInUse(int id) const;

  // ---- saving
  // Rebuilds the player record's city from the listed buildings and crates, in list order, and
  // hands the record to the data provider's gated save.
  void PersistMapChanges();

  // ---- restoring (see the header comment)
  // The placed entity, or null when the entry was refused. Nothing is saved.
  GameEntity* RestorePlayerBuilding(PlayerBuilding& saved, BaseGridController& grid);

  // ---- queries, in list order; pointers are good for the current frame
  std::vector<GameEntity*> GetAllGridEntities(WorldType type) const;
  std::vector<GameEntity*> GetAllBuildingEntities(WorldType type) const;
  std::vector<GameEntity*> GetAllCrateEntities(WorldType type) const;
  // Every listed entity, of every world (`type` is not used).
  std::vector<GameEntity*> GetAllEntities(WorldType type) const;
  std::vector<GameEntity*> GetAllEntities() const;
  std::vector<GameEntity*> GetAllShakerEntities() const;
  std::vector<GameEntity*> GetAllSoftCurrGenEntities() const;
  template <class T>
  std::vector<T*> GetEntities() const {
    std::vector<T*> out;
    for (GameEntity* e : GetAllEntities()) {
      if (T* t = dynamic_cast<T*>(e)) out.push_back(t);
    }
    return out;
  }
  // Searches every entity of the pool with a Grid, listed or not; the first whose view object is
  // `view`, else null.
  GameEntity* GetEntityWithView(platform::ObjectRef view) const;
  // The first entity, in the manager's order, for which `match` holds; null when none does.
  // Walks the list in place (no copy), for the per-cell look-ups that run every frame.
  template <class Match>
  GameEntity* FindEntity(Match match) const {
    for (const GameEntityHandle& handle : worldEntities) {
      GameEntity* entity = handle.Get();
      if (entity != nullptr && match(*entity)) return entity;
    }
    return nullptr;
  }
  std::size_t Count() const;
  // Grows by one at every AddEntity and RemoveEntity call, listed already or not (a placement
  // calls AddEntity after moving an entity): a cache of who stands where is stale once this moved.
  std::uint64_t ChangeCount() const { return changeCount; }

  // Nothing to prepare or to run each frame: the data provider is given at construction.
  void Initialize() override {}
  void Execute() override {}

 private:
  template <class Keep>
  std::vector<GameEntity*> Collect(Keep keep) const;

  EntityBuilder& builder;
  std::vector<GameEntityHandle> worldEntities;
  std::uint64_t changeCount = 0;
  std::vector<bool> Ids = std::vector<bool>(EntityIdCount, false);
};

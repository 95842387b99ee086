#pragma once
// EntityPool: creates, owns and recycles entities with a fixed number of named component slots.
//
// Lifetimes. The pool owns every entity object it ever made and deletes them only when it is
// itself destroyed; DestroyEntity empties an entity and keeps the object for the next
// CreateEntity (last destroyed, first reused). Entities, groups and handles must not outlive it.
//
// Recycling. Component objects are recycled per pool and per slot: one stack for each slot, shared
// by all the pool's entities. Remove, Replace and DestroyEntity push onto it; Add and Replace pop
// from it when the top holds the requested type. A recycled object keeps its old field values.
//
// Groups. GetGroup returns the one live group for a matcher, created (and filled from the current
// entities) on first request; see EntityGroup.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/entity_group.h"
#include "platform/ecs/entity_matcher.h"

namespace platform {

// Makes one new entity object. A game with its own entity class (for example one with typed
// component accessors) passes a factory of that class; the default makes plain Entity objects.
using EntityFactory = std::function<std::unique_ptr<Entity>()>;

class EntityPool {
 public:
  // The slot count is the number of names; slot i is called slotNames[i] in messages.
  EntityPool(std::string name, std::vector<std::string> slotNames, EntityFactory factory = {});
  ~EntityPool();
  EntityPool(const EntityPool&) = delete;
  EntityPool& operator=(const EntityPool&) = delete;

  const std::string& Name() const { return name_; }
  int SlotCount() const { return static_cast<int>(slotNames_.size()); }
  const std::vector<std::string>& SlotNames() const { return slotNames_; }
  // EntityStoreError for a slot outside the pool.
  const std::string& SlotName(int slot) const;

  // A live entity with no components: a reused object when one is waiting, else a new one.
  // Never null.
  Entity* CreateEntity();
  // Removes every component (recycling them), then keeps the object for reuse. EntityStoreError
  // when the pool does not hold the entity (null, destroyed already, or of another pool).
  void DestroyEntity(Entity* entity);
  void DestroyAllEntities();
  // Whether the entity is alive and belongs to this pool.
  bool HasEntity(const Entity* entity) const;

  std::size_t Count() const { return live_.size(); }
  // Snapshot of the live entities in creation order (see EntityGroup for why a snapshot).
  std::vector<Entity*> GetEntities() const;

  // EntityStoreError when the matcher lists no slot or a slot outside the pool.
  EntityGroup& GetGroup(const EntityMatcher& matcher);

  // Grows by one whenever any entity's slot is filled, swapped or emptied (destruction included):
  // a cache built from component values is stale once this moved.
  std::uint64_t ChangeCount() const { return changeCount_; }

  std::size_t ReusableEntityCount() const { return reusable_.size(); }
  std::size_t RecycledComponentCount(int slot) const;

 private:
  friend class Entity;

  void RequireSlot(int slot) const;
  std::unique_ptr<EntityComponent> TakeRecycled(int slot, const std::type_info& type);
  void Recycle(int slot, std::unique_ptr<EntityComponent> component);
  // Called by the entity after a slot became filled or empty.
  void OnSlotChanged(Entity& entity, int slot);

  std::string name_;
  std::vector<std::string> slotNames_;
  EntityFactory factory_;
  std::uint64_t lastCreationIndex_ = 0;
  std::uint64_t changeCount_ = 0;
  std::vector<std::unique_ptr<Entity>> owned_;  // every entity object made, alive or waiting
  std::vector<Entity*> reusable_;
  std::map<std::uint64_t, Entity*> live_;  // by creation index
  std::vector<std::vector<std::unique_ptr<EntityComponent>>> recycled_;  // per slot
  std::vector<std::unique_ptr<EntityGroup>> groups_;
  std::vector<std::vector<EntityGroup*>> groupsBySlot_;
};

}  // namespace platform

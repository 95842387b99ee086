/*
 * Moves entities between the live map and the reuse stack, and components between entities and the
 * per-slot recycling stacks. Each slot change comes back through OnSlotChanged, which counts it
 * and re-tests the groups that list the slot. Groups are therefore only scanned against all live
 * entities once, when GetGroup first makes them.
 */
#include "platform/ecs/entity_pool.h"

#include <algorithm>

#include "platform/ecs/entity_store_error.h"

namespace platform {

EntityPool::EntityPool(std::string name, std::vector<std::string> slotNames, EntityFactory factory)
    : name_(std::move(name)),
      slotNames_(std::move(slotNames)),
      factory_(std::move(factory)),
      recycled_(slotNames_.size()),
      groupsBySlot_(slotNames_.size()) {
  if (!factory_) factory_ = [] { return std::make_unique<Entity>(); };
}

EntityPool::~EntityPool() = default;

const std::string& EntityPool::SlotName(int slot) const {
  RequireSlot(slot);
  return slotNames_[static_cast<std::size_t>(slot)];
}

Entity* EntityPool::CreateEntity() {
  Entity* entity = nullptr;
  if (!reusable_.empty()) {
    entity = reusable_.back();
    reusable_.pop_back();
  } else {
    std::unique_ptr<Entity> made = factory_();
    // Thrown before any counter or list is touched, so a failed factory leaves the pool as it was.
    if (made == nullptr) throw EntityStoreError("Entity pool '" + name_ + "': the entity factory returned nothing");
    made->pool_ = this;
    made->slots_.resize(slotNames_.size());
    entity = made.get();
    owned_.push_back(std::move(made));
  }
  // Counting starts at 1, so index 0 is left to entities not yet handed out and to empty handles.
  entity->creationIndex_ = ++lastCreationIndex_;
  entity->alive_ = true;
  live_.emplace(entity->creationIndex_, entity);
  return entity;
}

void EntityPool::DestroyEntity(Entity* entity) {
  if (!HasEntity(entity)) {
    std::string who = entity == nullptr ? std::string("a null entity") : "entity " + entity->ToString();
    throw EntityStoreError("Entity pool '" + name_ + "' cannot destroy " + who + ": it does not hold it");
  }
  // Emptying comes while the creation index is unchanged, because groups find their member by it.
  // A group needs at least one filled slot, so a fully emptied entity is in none.
  for (int slot = 0; slot < SlotCount(); ++slot) {
    if (entity->Has(slot)) entity->Empty(slot);
  }
  entity->alive_ = false;
  live_.erase(entity->creationIndex_);
  reusable_.push_back(entity);
}

void EntityPool::DestroyAllEntities() {
  // Walks a snapshot, since DestroyEntity erases from live_ and would invalidate an iterator over
  // it.
  for (Entity* entity : GetEntities()) DestroyEntity(entity);
}

bool EntityPool::HasEntity(const Entity* entity) const {
  return entity != nullptr && entity->pool_ == this && entity->alive_;
}

std::vector<Entity*> EntityPool::GetEntities() const {
  std::vector<Entity*> entities;
  entities.reserve(live_.size());
  for (const auto& [index, entity] : live_) entities.push_back(entity);
  return entities;
}

EntityGroup& EntityPool::GetGroup(const EntityMatcher& matcher) {
  for (const auto& group : groups_) {
    if (group->Matcher() == matcher) return *group;
  }
  // An empty list would match every entity but be filed under no slot, so later changes would not
  // reach its group.
  if (matcher.Slots().empty()) {
    throw EntityStoreError("Entity pool '" + name_ + "': a matcher needs at least one slot");
  }
  for (int slot : matcher.Slots()) RequireSlot(slot);

  // The slots are checked before this point, so a bad matcher leaves no half-registered group
  // behind. Plain new is used because the constructor is private to the pool, out of reach of
  // make_unique.
  groups_.push_back(std::unique_ptr<EntityGroup>(new EntityGroup(matcher)));
  EntityGroup* group = groups_.back().get();
  for (int slot : matcher.Slots()) groupsBySlot_[static_cast<std::size_t>(slot)].push_back(group);
  for (const auto& [index, entity] : live_) group->Update(*entity);
  return *group;
}

std::size_t EntityPool::RecycledComponentCount(int slot) const {
  RequireSlot(slot);
  return recycled_[static_cast<std::size_t>(slot)].size();
}

void EntityPool::RequireSlot(int slot) const {
  if (slot < 0 || slot >= SlotCount()) {
    throw EntityStoreError("Entity pool '" + name_ + "' has no slot " + std::to_string(slot) + " (it has " +
                           std::to_string(SlotCount()) + ")");
  }
}

std::unique_ptr<EntityComponent> EntityPool::TakeRecycled(int slot, const std::type_info& type) {
  auto& stack = recycled_[static_cast<std::size_t>(slot)];
  if (stack.empty()) return nullptr;
  // A slot holds one component type in practice; an object of another type stays for its own kind.
  const EntityComponent& top = *stack.back();
  // Only the top is examined; on a mismatch the caller gets null and makes a new object, even if a
  // fitting one lies deeper.
  if (typeid(top) != type) return nullptr;
  std::unique_ptr<EntityComponent> component = std::move(stack.back());
  stack.pop_back();
  return component;
}

void EntityPool::Recycle(int slot, std::unique_ptr<EntityComponent> component) {
  recycled_[static_cast<std::size_t>(slot)].push_back(std::move(component));
}

void EntityPool::OnSlotChanged(Entity& entity, int slot) {
  ++changeCount_;
  // Groups that do not list this slot cannot change their answer, so they are skipped.
  for (EntityGroup* group : groupsBySlot_[static_cast<std::size_t>(slot)]) group->Update(entity);
}

}  // namespace platform

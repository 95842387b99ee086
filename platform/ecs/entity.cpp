/*
 * Changes what an entity's slots hold and words the errors for requests that cannot be met. A
 * displaced component goes to the pool for recycling, and the pool is told of the change last,
 * once slot and count agree. The slot changes and slot labels use the pool without a null check,
 * so they need an entity that has one.
 */
#include "platform/ecs/entity.h"

#include "platform/ecs/entity_pool.h"
#include "platform/ecs/entity_store_error.h"

namespace platform {

// An empty list of slots gives true.
bool Entity::HasAll(std::span<const int> slots) const {
  for (int slot : slots) {
    if (!Has(slot)) return false;
  }
  return true;
}

Entity& Entity::Remove(int slot) {
  RequireAlive(slot, "remove");
  // Must come before Empty, which lowers the count without looking whether the slot was filled.
  if (SlotAt(slot) == nullptr) ThrowMissing(slot, "remove");
  Empty(slot);
  return *this;
}

// Works without a pool too; a destroyed entity reads like "name#7 (destroyed)".
std::string Entity::ToString() const {
  if (pool_ == nullptr) return "unowned entity";
  return pool_->Name() + "#" + std::to_string(creationIndex_) + (alive_ ? "" : " (destroyed)");
}

void Entity::ThrowNoSlot(int slot) const {
  throw EntityStoreError("Entity " + ToString() + " has no slot " + std::to_string(slot) + " (it has " +
                         std::to_string(SlotCount()) + ")");
}

void Entity::RequireAlive(int slot, const char* operation) const {
  SlotAt(slot);
  if (!alive_) {
    throw EntityStoreError("Cannot " + std::string(operation) + " component " + SlotLabel(slot) + " of entity " +
                           ToString() + ": the entity has been destroyed");
  }
}

std::unique_ptr<EntityComponent> Entity::TakeRecycled(int slot, const std::type_info& type) {
  return pool_->TakeRecycled(slot, type);
}

// The slot index is not checked here, and the component must not be null, since filling an empty
// slot is counted regardless.
void Entity::Put(int slot, std::unique_ptr<EntityComponent> component) {
  std::unique_ptr<EntityComponent>& held = slots_[static_cast<std::size_t>(slot)];
  std::unique_ptr<EntityComponent> old = std::exchange(held, std::move(component));
  if (old != nullptr) {
    pool_->Recycle(slot, std::move(old));
  } else {
    // Replacing a component leaves the count alone; only a slot that was empty adds one.
    ++componentCount_;
  }
  pool_->OnSlotChanged(*this, slot);
}

void Entity::Empty(int slot) {
  // The move leaves the slot null, so the pool already finds it empty when notified.
  std::unique_ptr<EntityComponent> old = std::move(slots_[static_cast<std::size_t>(slot)]);
  --componentCount_;
  pool_->Recycle(slot, std::move(old));
  pool_->OnSlotChanged(*this, slot);
}

std::string Entity::SlotLabel(int slot) const {
  return "'" + pool_->SlotName(slot) + "' (slot " + std::to_string(slot) + ")";
}

void Entity::ThrowMissing(int slot, const char* operation) const {
  throw MissingComponentError("Cannot " + std::string(operation) + " component " + SlotLabel(slot) +
                              " of entity " + ToString() + ": the entity has no such component");
}

void Entity::ThrowDuplicate(int slot) const {
  throw DuplicateComponentError("Cannot add component " + SlotLabel(slot) + " to entity " + ToString() +
                                ": the entity already has one");
}

// The type name's spelling depends on the compiler and may be mangled, so don't match on this
// text.
void Entity::ThrowWrongType(int slot, const std::type_info& wanted) const {
  throw EntityStoreError("Component " + SlotLabel(slot) + " of entity " + ToString() + " is not of the requested type " +
                         wanted.name());
}

}  // namespace platform

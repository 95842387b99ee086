#pragma once
// Entity: a bag of numbered component slots, owned by the EntityPool that created it.
//
// Entities are reference objects compared by identity. The pool never deletes one while it lives:
// a destroyed entity loses its components and waits in the pool to be handed out again by a later
// CreateEntity, with a new creation index. A raw Entity* is therefore safe to hold within a frame
// but may name a different entity later; keep an EntityHandle for anything held longer.
//
// Slot operations (slot numbers run from 0 to the pool's SlotCount() - 1):
//   Has(slot)          whether the slot is filled.
//   Get<C>(slot)       the component; MissingComponentError when the slot is empty.
//   TryGet<C>(slot)    the component, or null when the slot is empty.
//   Add<C>(slot)       fills an empty slot with a C from the pool's recycling stack for that slot
//                      (or a new C) and returns it for the caller to fill; DuplicateComponentError
//                      when the slot is filled.
//   Replace<C>(slot)   as Add, but an existing component is swapped out and recycled; the new
//                      object is taken before the old one is recycled, so it is never the same one.
//   Remove(slot)       empties the slot and recycles the component; MissingComponentError when
//                      the slot is empty. Returns the entity.
// Add, Replace and Remove on a destroyed entity raise EntityStoreError. Every operation keeps the
// pool's groups up to date before it returns.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ecs/entity_component.h"

namespace platform {

class EntityPool;

class Entity {
 public:
  // Entities are made by their pool (through its factory); one made elsewhere has no slots.
  Entity() = default;
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityPool* Pool() const { return pool_; }
  // Pool-wide counter value given at creation; a reused entity object gets a new one, so the pair
  // (entity, creation index) names one life of the object.
  std::uint64_t CreationIndex() const { return creationIndex_; }
  // False once destroyed, until the pool hands the object out again.
  bool IsAlive() const { return alive_; }

  int SlotCount() const { return static_cast<int>(slots_.size()); }
  std::size_t ComponentCount() const { return componentCount_; }
  bool Has(int slot) const { return SlotAt(slot) != nullptr; }
  bool HasAll(std::span<const int> slots) const;

  template <class C>
  C& Get(int slot) {
    return const_cast<C&>(std::as_const(*this).Get<C>(slot));
  }
  template <class C>
  const C& Get(int slot) const {
    const EntityComponent* component = SlotAt(slot);
    if (component == nullptr) ThrowMissing(slot, "get");
    // Slots almost always hold exactly C; the exact-type test spares the general cast.
    if (typeid(*component) == typeid(C)) return static_cast<const C&>(*component);
    const C* typed = dynamic_cast<const C*>(component);
    if (typed == nullptr) ThrowWrongType(slot, typeid(C));
    return *typed;
  }

  template <class C>
  C* TryGet(int slot) {
    return Has(slot) ? &Get<C>(slot) : nullptr;
  }
  template <class C>
  const C* TryGet(int slot) const {
    return Has(slot) ? &Get<C>(slot) : nullptr;
  }

  template <class C>
  C& Add(int slot) {
    static_assert(std::is_base_of_v<EntityComponent, C>, "components derive from EntityComponent");
    RequireAlive(slot, "add");
    if (SlotAt(slot) != nullptr) ThrowDuplicate(slot);
    std::unique_ptr<EntityComponent> component = TakeRecycled(slot, typeid(C));
    if (component == nullptr) component = std::make_unique<C>();
    C& typed = static_cast<C&>(*component);
    Put(slot, std::move(component));
    return typed;
  }

  template <class C>
  C& Replace(int slot) {
    static_assert(std::is_base_of_v<EntityComponent, C>, "components derive from EntityComponent");
    RequireAlive(slot, "replace");
    std::unique_ptr<EntityComponent> component = TakeRecycled(slot, typeid(C));
    if (component == nullptr) component = std::make_unique<C>();
    C& typed = static_cast<C&>(*component);
    Put(slot, std::move(component));
    return typed;
  }

  Entity& Remove(int slot);

  // "<pool name>#<creation index>", with " (destroyed)" after destruction; used in error messages.
  std::string ToString() const;

 private:
  friend class EntityPool;

  // Checked slot access: EntityStoreError for a slot number outside the pool.
  EntityComponent* SlotAt(int slot) const {
    if (static_cast<std::size_t>(slot) >= slots_.size()) ThrowNoSlot(slot);
    return slots_[static_cast<std::size_t>(slot)].get();
  }
  [[noreturn]] void ThrowNoSlot(int slot) const;
  void RequireAlive(int slot, const char* operation) const;
  std::unique_ptr<EntityComponent> TakeRecycled(int slot, const std::type_info& type);
  // Fills the slot, recycling what was there.
  void Put(int slot, std::unique_ptr<EntityComponent> component);
  void Empty(int slot);
  std::string SlotLabel(int slot) const;
  [[noreturn]] void ThrowMissing(int slot, const char* operation) const;
  [[noreturn]] void ThrowDuplicate(int slot) const;
  [[noreturn]] void ThrowWrongType(int slot, const std::type_info& wanted) const;

  EntityPool* pool_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  bool alive_ = false;
  std::size_t componentCount_ = 0;
  std::vector<std::unique_ptr<EntityComponent>> slots_;
};

}  // namespace platform

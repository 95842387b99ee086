#pragma once
// EntityHandle: a reference to one life of an entity, for holding across frames.
//
// The pool reuses entity objects, so a stored Entity* may silently come to mean another entity. A
// handle remembers the pool, the entity and its creation index at the time it was taken, and reads
// as gone (IsValid() false, Get() null) once that entity is destroyed — also after the object has
// been handed out again as a new entity. A default handle is empty. A handle must not outlive its
// pool.
//
// BasicEntityHandle<E> hands back the caller's own entity class E (the class the pool's factory
// makes); EntityHandle is the plain form.

#include <cstdint>
#include <type_traits>

#include "platform/ecs/entity.h"
#include "platform/ecs/entity_pool.h"

namespace platform {

template <class E>
class BasicEntityHandle {
  static_assert(std::is_base_of_v<Entity, E>, "handles refer to entities");

 public:
  BasicEntityHandle() = default;
  // A null or destroyed entity gives an empty handle.
  explicit BasicEntityHandle(E* entity) {
    if (entity != nullptr && entity->IsAlive()) {
      pool_ = entity->Pool();
      entity_ = entity;
      creationIndex_ = entity->CreationIndex();
    }
  }

  bool IsValid() const {
    return entity_ != nullptr && pool_->HasEntity(entity_) && entity_->CreationIndex() == creationIndex_;
  }
  explicit operator bool() const { return IsValid(); }

  // The entity while it lives, else null.
  E* Get() const { return IsValid() ? entity_ : nullptr; }
  EntityPool* Pool() const { return pool_; }
  std::uint64_t CreationIndex() const { return creationIndex_; }
  void Reset() { *this = BasicEntityHandle(); }

  // Equal when they name the same life of the same entity (two empty handles are equal).
  bool operator==(const BasicEntityHandle&) const = default;

 private:
  EntityPool* pool_ = nullptr;
  E* entity_ = nullptr;
  std::uint64_t creationIndex_ = 0;
};

using EntityHandle = BasicEntityHandle<Entity>;

}  // namespace platform

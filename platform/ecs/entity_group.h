#pragma once
// EntityGroup: the live set of a pool's entities that match one matcher.
//
// The pool keeps every group up to date inside each Add, Replace, Remove and DestroyEntity, so a
// group is always exact between calls. Entities are listed in creation order (ascending creation
// index; a reused entity object counts as created when it was handed out again).
//
// GetEntities() returns a snapshot. Changing the pool while walking the snapshot is safe — the group
// itself moves on, the snapshot does not — and every pointer in it stays valid memory while the
// pool lives. An entity destroyed during the walk is still listed; test IsAlive() or Contains() when
// the loop may destroy entities other than the current one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/ecs/entity_matcher.h"

namespace platform {

class Entity;

class EntityGroup {
 public:
  EntityGroup(const EntityGroup&) = delete;
  EntityGroup& operator=(const EntityGroup&) = delete;

  const EntityMatcher& Matcher() const { return matcher_; }
  std::size_t Count() const { return members_.size(); }
  bool Contains(const Entity* entity) const;
  std::vector<Entity*> GetEntities() const;

 private:
  friend class EntityPool;
  explicit EntityGroup(EntityMatcher matcher) : matcher_(std::move(matcher)) {}

  // Adds the entity if it matches, removes it otherwise.
  void Update(Entity& entity);
  void Drop(const Entity& entity);

  EntityMatcher matcher_;
  std::map<std::uint64_t, Entity*> members_;  // by creation index
};

}  // namespace platform

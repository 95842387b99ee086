/*
 * Keeps one group's members in a map keyed by creation index, so snapshots come out in creation
 * order and a repeated Update changes nothing.
 */
#include "platform/ecs/entity_group.h"

#include "platform/ecs/entity.h"

namespace platform {

bool EntityGroup::Contains(const Entity* entity) const {
  if (entity == nullptr) return false;
  auto found = members_.find(entity->CreationIndex());
  // The pointer is compared too because each pool counts from one: another pool's entity 3 would
  // find this pool's entity 3.
  return found != members_.end() && found->second == entity;
}

std::vector<Entity*> EntityGroup::GetEntities() const {
  std::vector<Entity*> entities;
  entities.reserve(members_.size());
  for (const auto& [index, entity] : members_) entities.push_back(entity);
  return entities;
}

void EntityGroup::Update(Entity& entity) {
  if (matcher_.Matches(entity)) {
    members_.emplace(entity.CreationIndex(), &entity);
  } else {
    Drop(entity);
  }
}

void EntityGroup::Drop(const Entity& entity) {
  auto found = members_.find(entity.CreationIndex());
  if (found != members_.end() && found->second == &entity) members_.erase(found);
}

}  // namespace platform

/*
 * Wraps the platform's entity pool so that callers deal in GameEntity: the factory given at
 * construction makes only that type, which is what lets created and queried entities be cast
 * without a check.
 */
#include "game/entities/game_pool.h"

#include <memory>
#include <string>

namespace {

std::vector<GameEntity*> AsGameEntities(const std::vector<platform::Entity*>& entities) {
  std::vector<GameEntity*> out;
  out.reserve(entities.size());
  // The pool's factory makes only GameEntity objects.
  for (platform::Entity* e : entities) out.push_back(static_cast<GameEntity*>(e));
  return out;
}

}  // namespace

GamePool::GamePool()
    : pool_(std::string(GameAttribute::Name), GameComponentIds::ComponentNameList(),
            [] { return std::make_unique<GameEntity>(); }) {}

GameEntity& GamePool::CreateEntity() { return static_cast<GameEntity&>(*pool_.CreateEntity()); }

void GamePool::DestroyEntity(GameEntity& entity) { pool_.DestroyEntity(&entity); }

std::vector<GameEntity*> GamePool::GetEntities() const { return AsGameEntities(pool_.GetEntities()); }

std::vector<GameEntity*> GamePool::GetEntities(const platform::EntityMatcher& matcher) {
  // The result is a separate vector, so creating or destroying entities while walking it does not
  // disturb the walk, though a destroyed entity's pointer stays in it.
  return AsGameEntities(pool_.GetGroup(matcher).GetEntities());
}

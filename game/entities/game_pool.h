#pragma once
// GamePool: the game's one entity pool, "Game", with the twelve component slots of
// GameComponentIds. Its entities are GameEntity objects.
//
// The start-up makes one and keeps it for the whole run; everything that creates, finds or
// destroys entities is handed it (the builders, the world manager). Entities, handles and groups
// must not outlive it.

#include <cstddef>
#include <vector>

#include "game/entities/game_entity.h"
#include "platform/ecs/entity_matcher.h"
#include "platform/ecs/entity_pool.h"

class GamePool {
 public:
  GamePool();
  GamePool(const GamePool&) = delete;
  GamePool& operator=(const GamePool&) = delete;

  // A live entity without components (a recycled object when one waits).
  GameEntity& CreateEntity();
  // Destroys the entity's components (they are recycled) and keeps the object for reuse; the
  // store's EntityStoreError when the pool does not hold it.
  void DestroyEntity(GameEntity& entity);
  bool HasEntity(const GameEntity* entity) const { return pool_.HasEntity(entity); }
  std::size_t Count() const { return pool_.Count(); }

  // Live entities, in creation order.
  std::vector<GameEntity*> GetEntities() const;
  // Live entities matching `matcher` (see GameMatcher), in creation order.
  std::vector<GameEntity*> GetEntities(const platform::EntityMatcher& matcher);

  platform::EntityPool& Pool() { return pool_; }
  const platform::EntityPool& Pool() const { return pool_; }

 private:
  platform::EntityPool pool_;
};

#pragma once
// WorldEventSubscription: one owner's listeners on a world's merge, move and crate-open events
// (the merge controller's and the crate opener's), added once and removed together when the
// subscription goes. A world without one of those controllers gives no events of that kind.

#include <functional>

#include "game/entities/game_entity.h"
#include "game/grid/dovra_int_vector2.h"

class World;

class WorldEventSubscription {
 public:
  using MergeHandler = std::function<void(GameEntity& dragged, GameEntity& collided)>;
  using MoveHandler = std::function<void(GameEntity& moved, DovraIntVector2 to)>;
  using CrateOpenHandler = std::function<void(GameEntity& building)>;

  explicit WorldEventSubscription(World& owner) : world(owner) {}
  ~WorldEventSubscription() { Unsubscribe(); }
  WorldEventSubscription(const WorldEventSubscription&) = delete;
  WorldEventSubscription& operator=(const WorldEventSubscription&) = delete;

  // Does nothing when already subscribed.
  void Subscribe(MergeHandler onMerge, MoveHandler onMove, CrateOpenHandler onCrateOpen);
  void Unsubscribe();

 private:
  World& world;
  bool subscribed = false;
};

/*
 * Adds the three handlers with the subscription itself as owner, so that Unsubscribe can remove
 * exactly these and leave other listeners in place.
 */
#include "game/economy/world_event_subscription.h"

#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/worlds/world.h"

void WorldEventSubscription::Subscribe(MergeHandler onMerge, MoveHandler onMove, CrateOpenHandler onCrateOpen) {
  if (subscribed) return;
  // Set even if the world has neither controller; a later Subscribe then does nothing until
  // Unsubscribe has run.
  subscribed = true;
  if (GameController* game = world.GameController.Get()) {
    game->BuildingMergeEvent.Add(std::move(onMerge), this);
    game->BuildingMoveEvent.Add(std::move(onMove), this);
  }
  if (CrateOpenerController* opener = world.CrateOpenerController.Get()) {
    opener->CrateOpenEvent.Add(std::move(onCrateOpen), this);
  }
}

void WorldEventSubscription::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  // Looked up again rather than remembered, so a controller that is gone by now is skipped.
  if (GameController* game = world.GameController.Get()) {
    game->BuildingMergeEvent.RemoveOwner(this);
    game->BuildingMoveEvent.RemoveOwner(this);
  }
  if (CrateOpenerController* opener = world.CrateOpenerController.Get()) opener->CrateOpenEvent.RemoveOwner(this);
}

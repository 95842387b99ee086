#include "game/economy/world_change_controller.h"

#include "game/ui/game_data_context.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/world.h"

WorldChangeController::WorldChangeController(GameDataContext& gameDataContext, CameraSizeController& cameraSizeController)
    : context(gameDataContext), cameras(cameraSizeController) {
  World::WorldChangeEventHandler.Add([this](WorldType previous) { OnWorldChanged(previous); }, this);
}

WorldChangeController::~WorldChangeController() { World::WorldChangeEventHandler.RemoveOwner(this); }

void WorldChangeController::OnWorldChanged(WorldType previous) {
  const WorldType shown = World::ActiveWorld();
  if (shown == previous) return;
  context.SetWorld(shown);
  // The transition picture covers the screen meanwhile; the new world's frame glides into place.
  cameras.UpdateSizeAndPosition();
}

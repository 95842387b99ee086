/*
 * On a world switch, passes the shown world to the binding context, lets the camera refit, and
 * then tweens the main camera's x from its old place to the refit's target. The old x has to be
 * read before the refit and the target after it.
 */
#include "game/economy/world_change_controller.h"

#include "game/ui/game_data_context.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

WorldChangeController::WorldChangeController(GameDataContext& gameDataContext, CameraSizeController& cameraSizeController)
    : context(gameDataContext), cameras(cameraSizeController) {
  // Registered with this as owner, which lets the destructor remove the handler before its
  // captured pointer dangles.
  World::WorldChangeEventHandler.Add([this](WorldType previous) { OnWorldChanged(previous); }, this);
}

WorldChangeController::~WorldChangeController() { World::WorldChangeEventHandler.RemoveOwner(this); }

void WorldChangeController::OnWorldChanged(WorldType previous) {
  const WorldType shown = World::ActiveWorld();
  if (shown == previous) return;
  context.SetWorld(shown);
  platform::Camera* camera = cameras.MainCamera();
  const float fromX = camera != nullptr ? camera->Object().Position().x : 0.0f;
  // The transition picture covers the screen meanwhile; the new world's frame glides into place.
  cameras.UpdateSizeAndPosition();
  if (camera == nullptr) return;
  platform::SceneObject& object = camera->Object();
  const float toX = cameras.currXPos;  // where the refit puts x
  if (toX == fromX) return;
  // Holds a reference that is resolved on each step, as the camera object may go while the tween
  // runs. Only x is replaced, leaving y and z to the refit.
  auto place = [ref = object.Ref()](float x) {
    if (platform::SceneObject* o = ref.Get()) {
      const platform::Vector3 p = o->Position();
      o->SetPosition({x, p.y, p.z});
    }
  };
  // Undoes any x change the refit has already made, so the glide starts from the old position.
  place(fromX);
  platform::Engine::Current().tweens.Start(platform::Tween::Value(object.Ref(), fromX, toX, GlideSeconds, place));
}

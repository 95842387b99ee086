/*
 * Fires the shake trigger on entities that are due and have an animator, then schedules their next
 * shake.
 */
#include "game/worlds/shake_controller.h"

#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/animator.h"

ShakeController::ShakeController(WorldManager& worldManager_) : worldManager(worldManager_) {}

void ShakeController::Execute() {
  const double now = platform::Engine::Current().clock.GameTime();
  for (GameEntity* entity : worldManager.GetAllShakerEntities()) {
    ShakeComponent& shake = entity->shake();
    if (now < shake.nextShakeTime || !entity->hasAnimator()) continue;
    platform::Animator* animator = entity->animator().animator.Get();
    if (animator == nullptr) continue;
    animator->SetTrigger(ShakeTrigger);
    // Counted from now, not from the missed time: due at 10, run at 12 with wait 5 gives 17.
    shake.nextShakeTime = now + shake.shakeWaitTime;
  }
}

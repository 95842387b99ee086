/*
 * Queues the wipe and reset as a callback between scenes, then requests the loading scene that
 * brings that moment about. The callback captures nothing, so it holds no object of the scene
 * being torn down.
 */
#include "game/bootstrap/game_restart.h"

#include "framework/binding/context_manager.h"
#include "game/ads/ads_manager.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/quenby_services.h"
#include "game/gameplay/crate_opener_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"

void GameRestart::DeleteDataAndRestart(platform::Engine& engine) {
  engine.scenes.BetweenScenes([] {
    QuenbyServices::DeleteDataFromDevice();
    ResetProcessState();
  });
  engine.scenes.LoadScene(LoadingSceneIndex);
}

void GameRestart::ResetProcessState() {
  QuenbyServices::Reset();
  GameDataContext::Instance().ResetForRestart();
  World::ResetClassState();
  // Class-wide events outlive the scene; listeners left here would carry over into the new game.
  GameController::OnTutorialMerge.Clear();
  CrateOpenerController::OnTutorialCrateOpen.Clear();
  CrateSpawnController::Pause = false;
  AdsManager::Instance().ResetForRestart();
}

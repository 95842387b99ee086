/*
 * Counts a booster down in whole seconds of frame time and mirrors the rest to the ordinary and
 * the winter crate timer. Execute does nothing until Initialize or a grant leaves time above zero;
 * its first frame after that shows both timers.
 */
#include "game/economy/faster_crates_controller.h"

#include <cmath>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "game/ui/game_data_context.h"
#include "platform/app/engine.h"

FasterCratesController::FasterCratesController(GameDataContext* context, DataProvider& provider)
    : gameDataContext(context), dataProvider(provider) {}

void FasterCratesController::Initialize() { remainingTime = dataProvider.GetFasterCrateRemainigTime(); }

void FasterCratesController::Execute() {
  if (remainingTime <= 0.0f) return;
  if (!active) {
    active = true;
    if (gameDataContext != nullptr) {
      gameDataContext->UpdateCrateTimerActive(true);
      gameDataContext->UpdateWinterCrateTimerActive(true);
    }
    PublishRemaining();
  }
  // The counter is tested before this frame's length is added and restarts from zero. With frames
  // of 0.4 seconds it reaches 1.2 in the third call, and the fourth takes the second off.
  if (timeCounter > waitTime) {
    timeCounter = 0.0f;
    remainingTime -= 1.0f;
    PublishRemaining();
    if (remainingTime <= 0.0f) {
      remainingTime = 0.0f;  // a stored time need not be whole seconds
      active = false;
      if (gameDataContext != nullptr) {
        gameDataContext->UpdateCrateTimerActive(false);
        gameDataContext->UpdateWinterCrateTimerActive(false);
      }
      SaveRemainingTime();
    }
  }
  timeCounter += platform::Engine::Current().clock.DeltaTime();
}

void FasterCratesController::SaveRemainingTime() const { dataProvider.SaveFasterCrateRemainingTime(remainingTime); }

void FasterCratesController::PublishRemaining() const {
  if (gameDataContext == nullptr) return;
  gameDataContext->UpdateCrateTimerRemaining(remainingTime);
  gameDataContext->UpdateWinterCrateTimerRemaining(remainingTime);
}

void FasterCratesController::GrantRemainingTime(float seconds) {
  // NaN, infinite and negative grants become 0, so no such value reaches the store.
  remainingTime = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  PublishRemaining();
  SaveRemainingTime();
  if (const auto& database = dataProvider.Database()) database->PersistData();
}

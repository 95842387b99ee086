/*
 * Counts the booster's seconds down by frame time and writes them back through the data provider.
 * Stored and newly set values that are negative or not finite become 0, the idle state in which
 * Execute does nothing. The countdown is not stored each frame, only on a pause and when it ends.
 */
#include "game/rewards/faster_crates_timer.h"

#include <cmath>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "platform/app/engine.h"

FasterCratesTimer::FasterCratesTimer(DataProvider& provider_) : provider(provider_) {
  const float stored = provider.GetFasterCrateRemainigTime();
  remaining = std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
  pauseListener = SceneAttachment::PauseListener([this](bool pause) {
    if (pause) Save();
  });
  SceneAttachment::AddPauseListener(pauseListener);
}

FasterCratesTimer::~FasterCratesTimer() {
  if (platform::Engine::HasCurrent()) SceneAttachment::RemovePauseListener(pauseListener);
}

void FasterCratesTimer::SetRemainingTime(float seconds) {
  remaining = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  Save();
}

void FasterCratesTimer::Execute() {
  if (remaining <= 0.0f) return;
  remaining -= platform::Engine::Current().clock.DeltaTime();
  // A frame usually overshoots: 0.01 s left less a 0.016 s frame gives -0.006, which is stored as
  // 0.
  if (remaining <= 0.0f) {
    remaining = 0.0f;
    Save();
  }
}

void FasterCratesTimer::Save() {
  provider.SaveFasterCrateRemainingTime(remaining);
  if (const auto& database = provider.Database()) database->PersistData();
}

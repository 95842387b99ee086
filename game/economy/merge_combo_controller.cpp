/*
 * Judges each merge by a single stored moment, reading the clock only when a merge comes, so no
 * per-frame work is needed.
 */
#include "game/economy/merge_combo_controller.h"

#include "platform/app/engine.h"
#include "platform/time/date_time.h"

std::int64_t MergeComboController::UtcNow() { return platform::Engine::Current().clock.UtcNowTicks(); }

void MergeComboController::OnMerge(GameEntity& /*dragged*/, GameEntity& /*collided*/) {
  if (_lastMergeTime == -1) {
    _comboCount = 1;
    _lastMergeTime = UtcNow();
    soundPlayer->Play(MergeSound);
  } else if (const std::int64_t elapsed = UtcNow() - _lastMergeTime;
             elapsed >= 0 && elapsed <= Timeout * platform::kTicksPerSecond) {
    IncreaseComboCount();
  } else {
    // Leaves no combo behind, so the next merge takes the first branch and sounds however soon it
    // follows.
    Reset();
    soundPlayer->Play(MergeSound);
  }
}

void MergeComboController::IncreaseComboCount() {
  ++_comboCount;
  _lastMergeTime = UtcNow();
}

void MergeComboController::Reset() {
  _comboCount = 0;
  _lastMergeTime = -1;
}

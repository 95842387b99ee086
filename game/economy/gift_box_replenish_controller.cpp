/*
 * Works on a copy of the claim moment, _claimTime, and writes the player record whenever code here
 * moves that moment. Each frame settles first whether the wait is over, then publishes the text
 * and sets the buttons, so both show the same answer. Readiness is a latch: once set, it holds
 * until a claim or another CheckCounter. Initialize must come before the frames, since the timer
 * check does nothing until it has run.
 */
#include "game/economy/gift_box_replenish_controller.h"

#include <fmt/format.h>

#include "game/data/data_provider.h"
#include "game/economy/i_gift_box_buttons.h"
#include "game/ui/game_data_context.h"
#include "platform/app/engine.h"
#include "platform/time/date_time.h"

namespace {
constexpr std::int64_t kCoolDownTicks = GiftBoxReplenishController::CoolDown * platform::kTicksPerHour;
}

GiftBoxReplenishController::GiftBoxReplenishController(GameDataContext* context, DataProvider& provider,
                                                       WorldType worldType)
    : gameDataContext(context), dataProvider(provider), world(worldType) {}

std::int64_t GiftBoxReplenishController::UtcNow() { return platform::Engine::Current().clock.UtcNowTicks(); }

void GiftBoxReplenishController::Initialize() {
  _isRunning = true;
  _updateView = false;
  _readyForClaim = true;
  CheckCounter(true);
  UpdateText(true);
}

void GiftBoxReplenishController::Execute() {
  OnTimerTick();
  UpdateText(false);
  UpdateButtons();
}

void GiftBoxReplenishController::CheckCounter(bool getTimeFromDatabase) {
  if (getTimeFromDatabase) _claimTime = dataProvider.GetPlayerMysteryBoxTime(world);
  BoundWait();
  _readyForClaim = _claimTime - UtcNow() <= 0;
}

void GiftBoxReplenishController::BoundWait() {
  const std::int64_t now = UtcNow();
  // A wait of exactly the cool-down passes, so a fresh claim is not written again on the next
  // frame. With now at 12:00, a stored 15:00 is three hours ahead and becomes 14:00.
  if (_claimTime - now <= kCoolDownTicks) return;
  _claimTime = now + kCoolDownTicks;
  dataProvider.SetPlayerMysteryBoxTime(_claimTime, world);
  dataProvider.PersistPlayerData();
}

// The caller decides whether a claim is due; a call during the wait starts the two hours over.
void GiftBoxReplenishController::ClaimMisteryBox() {
  _claimTime = UtcNow() + kCoolDownTicks;
  dataProvider.SetPlayerMysteryBoxTime(_claimTime, world);
  dataProvider.PersistPlayerData();
  _readyForClaim = false;
}

void GiftBoxReplenishController::OnTimerTick() {
  if (!_isRunning || _readyForClaim) return;
  BoundWait();
  if (_claimTime - UtcNow() <= 0) _readyForClaim = true;
}

void GiftBoxReplenishController::UpdateText(bool init) {
  if (!(_updateView || init) || gameDataContext == nullptr) return;
  gameDataContext->UpdateMisteryBoxReplenishTime(CountdownText());
}

std::string GiftBoxReplenishController::CountdownText() const {
  if (_readyForClaim) return ReadyText;
  // Clamped at zero because the moment can pass before the next check sets the flag. 3725 seconds
  // left give "01:02:05".
  const std::int64_t left = std::max<std::int64_t>(0, _claimTime - UtcNow()) / platform::kTicksPerSecond;
  return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

void GiftBoxReplenishController::UpdateButtons() {
  if (shopPanelView != nullptr) shopPanelView->ShowGiftBoxButtons(_readyForClaim);
}

void GiftBoxReplenishController::OnViewOpened(IGiftBoxButtons& view) {
  _updateView = true;
  if (shopPanelView == nullptr) shopPanelView = &view;
  UpdateText(false);
  UpdateButtons();
}

void GiftBoxReplenishController::OnApplicationPause(bool pause) {
  if (pause) return;
  // A resume needs no read of the record, as _claimTime already holds the same moment.
  CheckCounter(false);
  UpdateText(false);
}

std::int64_t GiftBoxReplenishController::TimerMilliseconds() const {
  return (_claimTime - UtcNow()) / platform::kTicksPerMillisecond;
}

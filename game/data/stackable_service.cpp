#include "game/data/stackable_service.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/data/persisted_keys.h"
#include "platform/app/engine.h"
#include "platform/time/routine_waits.h"

namespace {

// A stored or computed time as the slots accept it: within [0, cap], and 0 for what is no number.
float WithinSlotRange(float seconds) {
  if (!std::isfinite(seconds)) return 0.0f;
  return std::clamp(seconds, 0.0f, StackableService::MAX_STACKABLE_TIME);
}

// The stored booster time of slot 0 (the first world) or 2 (the winter slot).
std::string SlotKey(int slot) {
  return std::string(slot == 0 ? PersistedKeys::DOUBLE_GOLD_SECONDS_LEFT : PersistedKeys::DOUBLE_GOLD_SECONDS_LEFT_WINTER);
}

bool SlotOf(WorldType worldType, std::size_t& slot) {
  const int index = static_cast<int>(worldType);
  if (index < 0 || static_cast<std::size_t>(index) >= StackableService::SLOT_COUNT) return false;
  slot = static_cast<std::size_t>(index);
  return true;
}

}  // namespace

StackableService::StackableService() : StackableService(platform::Engine::Current()) {}

StackableService::StackableService(platform::Engine& engine) : engine_(engine) { StartTimeTracking(); }

StackableService::~StackableService() {
  alive_.reset();
  // Without its engine current the tracker cannot be reached safely; it ends at its next frame.
  if (platform::Engine::HasCurrent() && &platform::Engine::Current() == &engine_) KillCoroutine();
}

void StackableService::RegisterProvider(std::shared_ptr<IPersistencyService> provider) {
  if (!provider) return;
  _database = std::move(provider);
  _remainingTime[0] = WithinSlotRange(_database->GetFloat(SlotKey(0), 0.0f));
  _remainingTime[2] = WithinSlotRange(_database->GetFloat(SlotKey(2), 0.0f));
  _enableGoldProduction[0] = _remainingTime[0] > 0.0f;
  _enableGoldProduction[2] = _remainingTime[2] > 0.0f;
}

void StackableService::AddStackableTime(float value, WorldType worldType) {
  std::size_t slot = 0;
  if (!SlotOf(worldType, slot) || !std::isfinite(value) || value <= 0.0f) return;
  _remainingTime[slot] = std::min(std::max(_remainingTime[slot], 0.0f) + value, MAX_STACKABLE_TIME);
  SaveRemainingTime();
}

void StackableService::SaveRemainingTime() {
  if (!_database) return;
  _database->SetFloat(SlotKey(0), WithinSlotRange(_remainingTime[0]), false);
  _database->SetFloat(SlotKey(2), WithinSlotRange(_remainingTime[2]), false);
}

void StackableService::DecreaseOfflineRemainingTime(float time, WorldType worldType) {
  std::size_t slot = 0;
  if (!_database || !SlotOf(worldType, slot)) return;
  const std::string key = SlotKey(worldType == WorldType::First ? 0 : 2);
  // Written so that NaN counts as no time away; +infinity stays and empties the slot.
  const float away = time > 0.0f ? time : 0.0f;
  const float stored = WithinSlotRange(_database->GetFloat(key, 0.0f));
  const float value = std::max(stored - away, 0.0f);
  _remainingTime[slot] = value;
  if (value <= 0.0f) _enableGoldProduction[slot] = false;
  _database->SetFloat(key, value, false);
}

void StackableService::StartTimeTracking() {
  KillCoroutine();
  paused_ = false;
  skipThroughFrame_ = -1;
  platform::Engine::Scope current(engine_);
  std::weak_ptr<const bool> alive = alive_;
  pauseListener_ = [alive, this](bool paused) {
    if (!alive.expired()) OnPause(paused);
  };
  SceneAttachment::AddPauseListener(pauseListener_);
  _timeCoroutine = SceneAttachment::AttachCoroutine(TimeTracker(alive_, this));
}

void StackableService::KillCoroutine() {
  // A tracker that is no longer running went with the SceneAttachment object, and its pause
  // listeners with it; asking for the attachment again would only make a new one.
  if (_timeCoroutine && engine_.routines.IsRunning(_timeCoroutine)) {
    SceneAttachment::KillCoroutine(_timeCoroutine);
    SceneAttachment::RemovePauseListener(pauseListener_);
  }
  _timeCoroutine = {};
  pauseListener_ = {};
}

bool StackableService::IsTracking() const { return _timeCoroutine && engine_.routines.IsRunning(_timeCoroutine); }

void StackableService::HandleTimeUpdate() {
  const int seconds = std::max(static_cast<int>(std::trunc(_remainingTime[0])), 0);
  OnTimeUpdate.Invoke(seconds, WorldType::First);
}

float StackableService::GetRemainingTime(WorldType worldType) const {
  std::size_t slot = 0;
  return SlotOf(worldType, slot) ? _remainingTime[slot] : 0.0f;
}

bool StackableService::IsGoldProductionEnabled(WorldType worldType) const {
  std::size_t slot = 0;
  return SlotOf(worldType, slot) && _enableGoldProduction[slot];
}

platform::Routine StackableService::TimeTracker(std::weak_ptr<const bool> alive, StackableService* self) {
  double elapsed = 0.0;
  while (true) {
    co_await platform::NextFrame{};
    if (alive.expired()) co_return;
    elapsed += self->CountedFrameSeconds();
    if (elapsed > TRACKER_PERIOD || !self->_enableGoldProduction[0]) self->StepTracker(elapsed);
  }
}

double StackableService::CountedFrameSeconds() {
  if (paused_ || engine_.clock.FrameCount() <= skipThroughFrame_) return 0.0;
  // The whole real length: a booster bought for an hour lasts an hour of real time however slowly
  // frames come. Only the frames of a resume (above), which report the time away, count nothing.
  const double frame = engine_.clock.MeasuredFrameSeconds();
  return frame > 0.0 ? frame : 0.0;
}

void StackableService::StepTracker(double& elapsed) {
  if (_remainingTime[0] > 0.0f) {
    _enableGoldProduction[0] = true;
    _remainingTime[0] -= static_cast<float>(elapsed);
  } else {
    _enableGoldProduction[0] = false;
  }
  elapsed = 0.0;
  HandleTimeUpdate();
}

void StackableService::OnPause(bool paused) {
  paused_ = paused;
  // Arriving within a frame, this skips that frame and the next; arriving between frames, the
  // next one.
  if (!paused) skipThroughFrame_ = engine_.clock.FrameCount() + 1;
}

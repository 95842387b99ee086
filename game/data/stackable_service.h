#pragma once
// StackableService: the time left on the double-gold-production booster. Every rewarded video adds
// time up to a cap of 8 hours; the time runs down in real (unscaled) seconds while the game runs and
// is reduced by the time spent away when the game comes back. While slot 0 has time, the first
// world's buildings pay double.
//
// Slots are indexed by world number. Slot 0 is the first world: counted down, stored under
// "remainingTime", enabling production. Slot 1 (WorldType::Second) takes time but is never counted
// down, stored or enabled, so time given there has no lasting effect. Slot 2 (index
// WorldType::NumOfWorlds) belongs to no world and is stored under "remainingTimeWinter", which is
// also the key the second world's offline reduction reads and writes.
//
// The tracker is a routine on the SceneAttachment object, resumed once per frame:
// - Once more than 1 s of counted time has gathered and slot 0 has time, production is on and that
//   time is taken off; with no time left production is off. Each step reports the time left
//   (OnTimeUpdate). The time may end slightly below 0; the next step then switches production off.
// - While slot 0 has no time the tracker checks every frame, so time added is in force from the
//   next frame, and time that passed with the booster off is never charged to time added later.
//
// Time and the device clock (which the player can set):
// - The countdown counts frame time, never the device clock, so moving the clock while the game
//   runs changes nothing. A frame counts its whole measured real length (however slow), frames
//   while the application is paused count nothing, and neither does the frame a resume arrives in nor the
//   one after it: either may report the whole absence as its length (a backend that blocks in its
//   event poll measures it in the next frame), and the time away is the offline reduction's to
//   charge, once.
// - The offline reduction never adds time. A negative or undefined time away (a clock moved
//   backwards) counts as 0, so the booster keeps its stored time; a very long one (a clock moved
//   forwards, bounded by the caller's maximum offline time) empties the slot at 0 and switches it
//   off, never below.
// - Stored times are read back within [0, 8 h], anything else unreadable as 0, so a changed or
//   damaged store can neither lock the booster on for years nor give it a negative time.
//
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/common/scene_attachment.h"
#include "framework/persistence/i_persistency_service.h"
#include "framework/services/abstract_service.h"
#include "framework/services/i_has_op_dependency.h"
#include "framework/services/i_provider.h"
#include "framework/common/multicast_event.h"
#include "game/grid/world_type.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace platform {
class Engine;
}

// A listener of StackableService::OnTimeUpdate: whole seconds left and the world they belong to.
using StackableServiceHandler = MulticastEvent<int, WorldType>::Callback;

class StackableService : public AbstractService, public IProvider, public IHasOPDependency<IPersistencyService> {
 public:
  static constexpr std::size_t SLOT_COUNT = 3;
  static constexpr float MAX_STACKABLE_TIME = 28800.0f;  // seconds per slot
  static constexpr double TRACKER_PERIOD = 1.0;          // seconds of counted time per step

  // Uses Engine::Current() for the frame clock and the scene; starts the tracker.
  StackableService();
  // Uses `engine`, which must be the current one while the service lives (tests, tools).
  explicit StackableService(platform::Engine& engine);
  // Stops the tracker. Safe after the engine has gone: a tracker left behind then ends by itself.
  ~StackableService() override;
  StackableService(const StackableService&) = delete;
  StackableService& operator=(const StackableService&) = delete;

  // ===== service lifecycle: no behaviour =====
  void Awake() override {}
  void Start() override {}
  void Destroy() override {}

  // Keeps the persistency service and loads slots 0 and 2 from it; each is in force when it has
  // time. A null provider is ignored.
  void RegisterProvider(std::shared_ptr<IPersistencyService> provider) override;

  // Adds `value` seconds to the world's slot, capped at MAX_STACKABLE_TIME after the addition (a
  // slot that ran slightly below 0 starts from 0), then saves. A value that is not a positive
  // finite number, or a slot outside 0..2, changes nothing.
  void AddStackableTime(float value, WorldType worldType);
  // Stores slots 0 and 2 under their keys without flushing (the game flushes on pause). Nothing
  // before a persistency service is known.
  void SaveRemainingTime();
  // Charges the time spent away (seconds) to the world's slot, starting from the stored value of
  // "remainingTime" for the first world and of "remainingTimeWinter" for any other, floored at 0;
  // the result becomes the slot's time and is stored without flushing. A slot emptied this way is
  // switched off at once. Nothing before a persistency service is known or for a slot outside 0..2.
  void DecreaseOfflineRemainingTime(float time, WorldType worldType);

  // Starts the tracker, replacing one already running (there is only ever one).
  void StartTimeTracking();
  // Stops the tracker; the times stay as they are.
  void KillCoroutine();
  // Raises OnTimeUpdate with slot 0's time in whole seconds (truncated, never below 0) and First.
  void HandleTimeUpdate();

  // Seconds left per slot, and whether each slot's booster is in force.
  const std::array<float, SLOT_COUNT>& RemainingTime() const { return _remainingTime; }
  const std::array<bool, SLOT_COUNT>& EnableGoldProduction() const { return _enableGoldProduction; }
  // The same per world; 0 and false for a slot outside 0..2.
  float GetRemainingTime(WorldType worldType) const;
  bool IsGoldProductionEnabled(WorldType worldType) const;
  bool IsTracking() const;

  MulticastEvent<int, WorldType> OnTimeUpdate;

 private:
  static platform::Routine TimeTracker(std::weak_ptr<const bool> alive, StackableService* self);
  // This frame's share of the countdown, in seconds.
  double CountedFrameSeconds();
  void StepTracker(double& elapsed);
  void OnPause(bool paused);

  platform::Engine& engine_;
  std::array<float, SLOT_COUNT> _remainingTime{};
  std::array<bool, SLOT_COUNT> _enableGoldProduction{};
  std::shared_ptr<IPersistencyService> _database;
  platform::RoutineHandle _timeCoroutine;
  SceneAttachment::PauseListener pauseListener_;
  bool paused_ = false;
  // Frames up to this frame number count nothing (the frames around a resume).
  std::int64_t skipThroughFrame_ = -1;
  // Expires when the service goes, so a tracker or pause listener left behind does nothing.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

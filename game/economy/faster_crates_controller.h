#pragma once
// FasterCratesController (one for the game): the faster-crates booster a rewarded video grants.
// While RemainingTime is above 0 the second world's crate spawner halves its interval (it reads
// the booster through IFasterCratesBooster) and the HUD shows the booster's countdown.
//
// Counting. The booster runs on game time only, and only while the game runs: each frame adds its
// length to a counter, and every time the counter has passed one second the remaining time loses
// one whole second and the countdown is published. When it runs out both timer states are hidden
// and the stored value ("fasterCratesRemainingTime") is written; while it runs the game stores the
// value when the application is paused (SaveRemainingTime, called before the flush).
//
// The rewarded-video panel sets the time with SetRemainingTime (it replaces what is left).

#include "game/gameplay/i_faster_crates_booster.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class DataProvider;
class GameDataContext;

class FasterCratesController final : public platform::IInitializeSystem,
                                     public platform::IExecuteSystem,
                                     public IFasterCratesBooster {
 public:
  static constexpr float waitTime = 1.0f;  // seconds between two counted seconds

  // Both must outlive the controller; the context may be null (nothing is published).
  FasterCratesController(GameDataContext* context, DataProvider& provider);

  // Takes the stored remaining time.
  void Initialize() override;
  void Execute() override;

  float RemainingTime() const override { return remainingTime; }
  void SetRemainingTime(float seconds) { remainingTime = seconds; }
  // A rewarded video's grant: replaces what is left (a new period does not add to a running one),
  // shows the countdown, and stores and flushes the time at once, so a kill right after the grant
  // keeps it.
  void GrantRemainingTime(float seconds);
  bool Active() const { return active; }
  // Stores the remaining time without flushing; the caller flushes.
  void SaveRemainingTime() const;

 private:
  void PublishRemaining() const;

  GameDataContext* gameDataContext;
  DataProvider& dataProvider;
  float remainingTime = 0.0f;
  float timeCounter = 0.0f;
  bool active = false;
};

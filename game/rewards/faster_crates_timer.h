#pragma once
// FasterCratesTimer: the faster-crates booster's remaining time. It runs down in game time while
// the game runs (not while it is closed), is read by the second world's crate timer through
// IFasterCratesBooster, and is stored under the data provider's faster-crates key: at start, on
// every change and on every pause.

#include "framework/common/scene_attachment.h"
#include "game/gameplay/i_faster_crates_booster.h"
#include "platform/ecs/i_execute_system.h"

class DataProvider;

class FasterCratesTimer final : public IFasterCratesBooster, public platform::IExecuteSystem {
 public:
  // Reads the stored time; the provider must outlive the timer.
  explicit FasterCratesTimer(DataProvider& provider);
  ~FasterCratesTimer() override;
  FasterCratesTimer(const FasterCratesTimer&) = delete;
  FasterCratesTimer& operator=(const FasterCratesTimer&) = delete;

  float RemainingTime() const override { return remaining; }
  // Replaces the remaining time (a new period does not add to a running one) and stores it.
  void SetRemainingTime(float seconds);
  // One frame of game time.
  void Execute() override;

 private:
  void Save();

  DataProvider& provider;
  float remaining = 0.0f;
  SceneAttachment::PauseListener pauseListener;
};

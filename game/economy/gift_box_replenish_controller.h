#pragma once
// GiftBoxReplenishController (one per world): the shop's free gift box, claimable once every
// CoolDown hours per world. The claim moment lives in the world's record (MysteryBoxTime,
// universal ticks), so the wait survives restarts and does not depend on the device's time zone.
//
// Ready. The box is ready once universal now has reached the stored claim moment; a world never
// claimed (ticks 0) is ready at once. A clock moved back never lengthens the wait beyond CoolDown:
// when the stored moment lies more than CoolDown ahead of now, it is moved to now + CoolDown and
// saved. The check runs at start, on every resume and on every frame while the world runs (the
// timer's one-second tick, on the main thread).
//
// Countdown. While the shop shows (between OnViewOpened and OnViewClosed) every frame publishes
// "FREE" when ready, else the time left as "hh:mm:ss" (whole seconds, rounded down), under
// "ui.popup.mysteryBox.purchaseTime", and shows the view's gift or countdown button.

#include <cstdint>
#include <string>

#include "game/grid/world_type.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class DataProvider;
class GameDataContext;
class IGiftBoxButtons;

class GiftBoxReplenishController final : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  static constexpr int CoolDown = 2;  // hours between two claims
  static constexpr const char* ReadyText = "FREE";

  // Both must outlive the controller; the context may be null (nothing is published).
  GiftBoxReplenishController(GameDataContext* context, DataProvider& provider, WorldType worldType);

  void Initialize() override;
  // The one-second check, then the countdown and the buttons while the shop shows.
  void Execute() override;

  // Reads the claim moment from the record when asked, then decides whether the box is ready.
  void CheckCounter(bool getTimeFromDatabase);
  bool ReadyForClaim() const { return _readyForClaim; }
  // The claim moment becomes now + CoolDown, is stored and written; the box is no longer ready.
  void ClaimMisteryBox();
  void OnTimerTick();
  void UpdateText(bool init);
  void UpdateButtons();
  // The shop shows `view` (kept from the first call on) / is closed.
  void OnViewOpened(IGiftBoxButtons& view);
  void OnViewClosed() { _updateView = false; }
  // The game forwards the application's pause notification: a resume checks again at once.
  void OnApplicationPause(bool pause);

  // Milliseconds from universal now to the claim moment (negative once it has passed).
  std::int64_t TimerMilliseconds() const;
  // "FREE" when ready, else "hh:mm:ss" of the time left.
  std::string CountdownText() const;
  WorldType World() const { return world; }

 private:
  static std::int64_t UtcNow();
  // Moves a claim moment more than CoolDown ahead of now (a clock moved back) to now + CoolDown.
  void BoundWait();

  GameDataContext* gameDataContext;
  DataProvider& dataProvider;
  WorldType world;
  bool _isRunning = false;
  bool _updateView = false;
  bool _readyForClaim = true;
  std::int64_t _claimTime = 0;  // universal ticks
  IGiftBoxButtons* shopPanelView = nullptr;
};

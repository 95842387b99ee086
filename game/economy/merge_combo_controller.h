#pragma once
// MergeComboController (one per world): paces the merge sound, so that a quick series of merges
// plays "buildingsMerged" only once.
//
// The first merge plays the sound and starts a combo at that universal time; a merge at most
// Timeout seconds after the combo's start counts into it quietly (and moves the start to it); a
// later merge ends the combo and plays the sound, and the next merge starts a new combo with the
// sound again. So merges at 0, 2, 4, 10 and 11 s play it at 0, 10 and 11 s. A merge that comes
// "before" the combo's start (the device clock was moved back) ends the combo like a late one, so
// merges are never silenced until the clock catches up. The count itself has no further effect and
// nothing is kept across a restart.

#include <cstdint>

#include "framework/services/i_sound_player.h"
#include "framework/services/silent_sound_player.h"
#include "game/entities/game_entity.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class MergeComboController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  static constexpr const char* MergeSound = "buildingsMerged";
  static constexpr int Timeout = 3;  // seconds

  // `player` must outlive the controller.
  explicit MergeComboController(ISoundPlayer& player) : soundPlayer(&player) {}

  // Subscribed to the world's merge event.
  void OnMerge(GameEntity& dragged, GameEntity& collided);
  void IncreaseComboCount();
  void Reset();

  void Initialize() override {}
  void Execute() override {}
  void PersistComboPerks() {}

  int ComboCount() const { return _comboCount; }

 private:
  static std::int64_t UtcNow();

  ISoundPlayer* soundPlayer;
  std::int64_t _lastMergeTime = -1;  // universal ticks; -1 = no combo
  int _comboCount = 0;
};

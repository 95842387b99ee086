#pragma once
// IGameDataContext: what the data provider publishes to the game's binding context (the context
// registered as "gamedata") when a balance or a level changes. The binding context implements it;
// the provider holds it once it has been handed over and publishes nothing before that.

#include <cstdint>

#include "game/grid/world_type.h"

class IGameDataContext {
 public:
  virtual ~IGameDataContext() = default;

  virtual void SetCurrPlayerSoftCurrency(double currency, WorldType world) = 0;
  virtual void SetCurrPlayerExperience(std::int32_t exp, WorldType world) = 0;
  virtual void SetCurrPlayerHardCurrency(double amount) = 0;
  // Shows or hides the second world's faster-crates offer button.
  virtual void UpdateCrateTimerRewardedActive(bool value) = 0;
};

#pragma once
// NoCoinEffects: coin effects are not started.

#include "game/economy/i_coin_effect_player.h"

class NoCoinEffects final : public ICoinEffectPlayer {
 public:
  void Start(platform::ObjectRef /*effect*/, const CoinEffect& /*coin*/) override {}
};

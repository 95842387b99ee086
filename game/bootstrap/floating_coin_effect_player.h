#pragma once
// FloatingCoinEffectPlayer: starts a payout's coin effect as a floating coin with its white amount
// text (and the double-production look while it is on). An effect without a floating scene object
// is left as it came.

#include "game/economy/i_coin_effect_player.h"

class FloatingCoinEffectPlayer final : public ICoinEffectPlayer {
 public:
  void Start(platform::ObjectRef effect, const CoinEffect& coin) override;
};

#pragma once
// ICoinEffectPlayer: starts a payout's coin effect on the effect object taken from the pool.
// NoCoinEffects leaves the effect as it came.

#include "game/economy/coin_effect.h"
#include "platform/scene/object_ref.h"

class ICoinEffectPlayer {
 public:
  virtual ~ICoinEffectPlayer() = default;

  // `effect` may be a null handle (the pool had none).
  virtual void Start(platform::ObjectRef effect, const CoinEffect& coin) = 0;
};

#pragma once
// NoFasterCratesBooster: a booster that never runs.

#include "game/gameplay/i_faster_crates_booster.h"

class NoFasterCratesBooster final : public IFasterCratesBooster {
 public:
  float RemainingTime() const override { return 0.0f; }
};

#pragma once
// NoRewardedBuildingGrant: no rewarded building is ever being granted.

#include "game/economy/i_rewarded_building_grant.h"

class NoRewardedBuildingGrant final : public IRewardedBuildingGrant {
 public:
  bool IsGranting() const override { return false; }
};

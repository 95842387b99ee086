#pragma once
// IRewardedBuildingGrant: whether the shop is in the middle of granting a building for a rewarded
// video (the offline payout waits for it). NoRewardedBuildingGrant never grants.

class IRewardedBuildingGrant {
 public:
  virtual ~IRewardedBuildingGrant() = default;

  virtual bool IsGranting() const = 0;
};

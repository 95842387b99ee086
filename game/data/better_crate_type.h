#pragma once
// Better-crates booster tier: selects the crate variant and the level of dropped buildings.
// Values are stored in the player record: never renumber.

enum class BetterCrateType : int {
  Normal = 0,
  TierTwo = 1,
  TierThree = 2,
  TierFour = 3,
  TierFive = 4,
  TierSix = 5,
  TierSeven = 6,
};

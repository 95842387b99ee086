#pragma once
// IFasterCratesBooster: the shared faster-crates booster the second world's crate timer runs
// faster under. NoFasterCratesBooster has no time left, ever.

class IFasterCratesBooster {
 public:
  virtual ~IFasterCratesBooster() = default;

  // Seconds the booster still runs; 0 or less when it is off.
  virtual float RemainingTime() const = 0;
};

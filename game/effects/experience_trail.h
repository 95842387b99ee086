#pragma once
// ExperienceTrail: the effect of experience gained on the board (a merge, an opened crate). A pooled
// "xpFX" star flies from where it was earned to the experience bar's pivot, hides one flight time
// after it arrives, and the experience icon pulses once when the flight ends. Both are found by
// their scene tags; without the pivot nothing is shown (the HUD is not up).

#include <string_view>

#include "game/effects/effect_flight.h"
#include "platform/core/vector.h"

class ExperienceTrail {
 public:
  static constexpr std::string_view EffectId = "xpFX";
  static constexpr float IconPulseScale = EffectFlight::PulseScale;
  static constexpr float IconPulseSeconds = EffectFlight::PulseHalfSeconds;  // each way

  ExperienceTrail() = delete;

  // `flightSeconds` is the configuration's expFXTime; a positive `experience` is shown on the star
  // as "+N" through its FxTextSetter. A missing pool leaves only the pulse.
  static void Play(platform::Vector3 from, float flightSeconds, int experience = 0);
};

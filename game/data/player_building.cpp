#include "game/data/player_building.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "game/data/record_numbers.h"
#include "platform/core/log.h"

void PlayerBuilding::SetCurrGenSpawnTimeRemaining(float seconds) {
  if (!std::isfinite(seconds)) {
    platform::LogError(
        fmt::format("Player record: refused a non-finite CurrGenSpawnTimeRemaining for entity {}; "
                    "keeping {}",
                    entityId, currGenSpawnTimeRemaining));
    return;
  }
  if (!DiffersBeyondTolerance(currGenSpawnTimeRemaining, seconds)) return;
  currGenSpawnTimeRemaining = seconds;
  ChangedEvent.Invoke("CurrGenSpawnTimeRemaining");
}

namespace {

// Seconds are not needed, only the ratio of two spans, so the spans stay in ticks. They are taken
// in integers: real tick values (~6e17) are beyond a double's exact range, and converting them
// first would lose the last hundred ticks of every difference.
double TickSpan(std::int64_t from, std::int64_t to) {
  std::int64_t span = 0;
  if (!__builtin_sub_overflow(to, from, &span)) return static_cast<double>(span);
  return static_cast<double>(to) - static_cast<double>(from);  // only for absurd stored values
}

}  // namespace

float PlayerBuilding::FreezeProcess(std::int64_t nowLocalTicks) const {
  const double span = TickSpan(freezeBegin, freezeEnd);
  if (!(span > 0.0)) return 0.0f;
  const double process = TickSpan(freezeBegin, nowLocalTicks) / span;
  constexpr double limit = std::numeric_limits<float>::max();
  if (process > limit) return std::numeric_limits<float>::max();
  if (process < -limit) return std::numeric_limits<float>::lowest();
  return static_cast<float>(process);
}

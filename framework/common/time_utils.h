#pragma once
// TimeUtils: moments as seconds since the Unix epoch. Moments are tick counts (100 ns since
// 0001-01-01, see platform/time/date_time.h); "now" comes from the engine's device clock, never
// from the system clock directly, so tests and headless runs control it.

#include <cstdint>

#include "platform/time/date_time.h"

namespace platform {
class Clock;
}

class TimeUtils {
 public:
  // 1970-01-01 00:00:00 UTC.
  static constexpr std::int64_t Epoch = platform::kUnixEpochTicks;

  // The current universal time of the running engine's clock, or of `clock`.
  static std::int64_t GetCurrentDate();
  static std::int64_t GetCurrentDate(const platform::Clock& clock);

  // Whole seconds since the epoch, rounded down.
  static std::int64_t ToEpochSeconds(std::int64_t timestamp) { return platform::UnixSecondsFromTicks(timestamp); }
  static std::int64_t FromEpochSeconds(std::int64_t totalSeconds) { return platform::TicksFromUnixSeconds(totalSeconds); }

  // ToEpochSeconds of the current universal time.
  static std::int64_t GetEpochTimestamp() { return ToEpochSeconds(GetCurrentDate()); }
  static std::int64_t GetTime() { return GetEpochTimestamp(); }
  static std::int64_t GetEpochTimestamp(const platform::Clock& clock) { return ToEpochSeconds(GetCurrentDate(clock)); }
};

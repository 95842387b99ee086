/*
 * Converts the readings of the system's clocks to the units of DeviceClockSource, ticks for the
 * date and offset and seconds for real time, keeping no state between calls.
 */
#include "platform/time/system_clock_source.h"

#include <chrono>
#include <ctime>

#include <time.h>

#include "platform/time/date_time.h"

namespace platform {

std::int64_t SystemClockSource::UtcNowTicks() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The system clock counts from the Unix epoch; adding that epoch's own tick count moves the
  // result to the origin of ticks.
  return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

std::int64_t SystemClockSource::UtcOffsetTicks() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  // Windows has no tm_gmtoff: read the local fields back as if they were universal time.
  localtime_s(&local, &now);
  // At 12:00 UTC with local time 14:00, the fields read back as 14:00 UTC, giving 7200 seconds.
  const std::time_t localAsUtc = _mkgmtime(&local);
  return static_cast<std::int64_t>(localAsUtc - now) * kTicksPerSecond;
#else
  // If the local time cannot be worked out, the offset is reported as 0.
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
#endif
}

double SystemClockSource::MonotonicSeconds() const {
#if defined(CLOCK_BOOTTIME)
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
#endif
  // Also reached when the boot-time clock exists but reading it fails.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform

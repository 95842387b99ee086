#pragma once
// The device's own clock and its current UTC offset (daylight saving included), read fresh on
// every call. Real time is the boot-time clock where there is one (it keeps counting while the
// device sleeps), else the steady clock.

#include "platform/time/device_clock_source.h"

namespace platform {

class SystemClockSource final : public DeviceClockSource {
 public:
  std::int64_t UtcNowTicks() const override;
  std::int64_t UtcOffsetTicks() const override;
  double MonotonicSeconds() const override;
};

}  // namespace platform

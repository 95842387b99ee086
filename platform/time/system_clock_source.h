#pragma once
// The device's own clock and its current UTC offset (daylight saving included), read fresh on
// every call.

#include "platform/time/device_clock_source.h"

namespace platform {

class SystemClockSource final : public DeviceClockSource {
 public:
  std::int64_t UtcNowTicks() const override;
  std::int64_t UtcOffsetTicks() const override;
};

}  // namespace platform

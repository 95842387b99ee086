#pragma once
// Where the device's wall clock comes from: the system, or a hand-set clock in tests and the
// headless driver. Clock asks it for every reading, so a source may move between frames.
//
// Beside the wall clock, which the player can set, a source keeps a real-time count that only
// ever moves forward at the pace of real time, also while the application is suspended; it is
// what bounds time measured on the wall clock within one run of the process.

#include <cstdint>

namespace platform {

class DeviceClockSource {
 public:
  virtual ~DeviceClockSource() = default;

  // Universal time now, as ticks since 0001-01-01 (see date_time.h).
  virtual std::int64_t UtcNowTicks() const = 0;
  // Local minus universal time now, in ticks.
  virtual std::int64_t UtcOffsetTicks() const = 0;
  // Seconds of real time from an arbitrary origin fixed for the life of the process; never
  // decreases and ignores every change of the wall clock.
  virtual double MonotonicSeconds() const = 0;
  // Told the real (unscaled) length of every frame Clock advances; a source that follows the
  // frames moves on by it, the system source ignores it.
  virtual void OnFrame(double realSeconds) { static_cast<void>(realSeconds); }
};

}  // namespace platform

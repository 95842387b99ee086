#pragma once
// A hand-set device clock for tests and the headless driver. It either stands still until told
// otherwise, or moves on by each frame's real duration so that a stepped run sees wall-clock time
// pass at the rate of its frames.
//
// Its real time moves on with every frame in either mode and with Sleep, never with the wall
// clock's settings (SetUtcTicks, Advance): setting the wall clock is what a player does, Sleep is
// real time passing while the application is suspended.

#include <cstdint>

#include "platform/time/device_clock_source.h"

namespace platform {

class ManualClockSource final : public DeviceClockSource {
 public:
  enum class Mode { Fixed, FollowsFrames };

  explicit ManualClockSource(std::int64_t utcTicks, std::int64_t utcOffsetTicks = 0,
                             Mode mode = Mode::Fixed);

  std::int64_t UtcNowTicks() const override { return utcTicks_; }
  std::int64_t UtcOffsetTicks() const override { return utcOffsetTicks_; }
  double MonotonicSeconds() const override { return monotonicSeconds_; }
  void OnFrame(double realSeconds) override;

  void SetUtcTicks(std::int64_t utcTicks);
  void SetUtcOffsetTicks(std::int64_t utcOffsetTicks) { utcOffsetTicks_ = utcOffsetTicks; }
  // Moves the clock by `seconds`, backwards for a negative count; clamped to the tick range.
  void Advance(double seconds);
  // `seconds` of real time pass without frames: the wall clock and real time both move on. A
  // negative or non-finite span counts as 0.
  void Sleep(double seconds);
  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }

 private:
  void AddTicks(std::int64_t delta);

  std::int64_t utcTicks_;
  std::int64_t utcOffsetTicks_;
  Mode mode_;
  // Frames shorter than a tick would otherwise be lost one by one; the remainder carries over.
  double pendingSeconds_ = 0.0;
  double monotonicSeconds_ = 0.0;
};

}  // namespace platform

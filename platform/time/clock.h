#pragma once
// The game's sense of time: game time (scaled), real time (unscaled), the last frame's deltas,
// the frame count, and the device's wall clock in local and universal ticks.
//
// The application owns one Clock and calls Advance once at the start of every frame; everything
// else reads it. Nothing here is global, so a test builds its own Clock and steps it by hand.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/time/device_clock_source.h"
#include "platform/time/manual_clock_source.h"

namespace platform {

class Clock {
 public:
  // Reads the system's wall clock and UTC offset.
  Clock();
  // A null source means the system's.
  explicit Clock(std::unique_ptr<DeviceClockSource> source);

  // Routine runners and delayed calls keep a reference, so a Clock stays where it was made.
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // ---- frame time

  // Starts a frame that lasted `realSeconds` of real time: real time moves on by it, game time
  // by it times the time scale, and the frame count by one. A negative or non-finite length
  // counts as 0 (and is logged), so time never runs backwards.
  void Advance(double realSeconds);
  // The same, for a loop that bounds how much one frame may count: `measuredSeconds` is the
  // frame's whole real length as it was measured (kept for MeasuredFrameSeconds), `realSeconds` the
  // bounded part the clocks move by.
  void Advance(double realSeconds, double measuredSeconds);

  double GameTime() const { return gameTime_; }  // scaled seconds since start
  double RealTime() const { return realTime_; }  // unscaled seconds since start
  float DeltaTime() const { return deltaTime_; }  // the current frame's scaled length
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The current frame's whole real length, before any bound the frame loop put on it: what a
  // countdown in real seconds must count when frames are slow.
  double MeasuredFrameSeconds() const { return measuredFrameSeconds_; }
  std::int64_t FrameCount() const { return frameCount_; }  // 0 before the first Advance

  // 0 freezes game time (and everything that waits on it) while real time goes on. Negative or
  // non-finite scales are taken as 0. Takes effect from the next Advance.
  void SetTimeScale(float scale);
  float TimeScale() const { return timeScale_; }

  // ---- device wall clock

  std::int64_t UtcNowTicks() const;
  std::int64_t LocalNowTicks() const;
  std::int64_t UtcOffsetTicks() const;  // local minus universal time
  // The source's real-time count (see device_clock_source.h): unaffected by ShiftDeviceClock, so
  // the difference of two readings is the real time between them, however the clock was set.
  double MonotonicSeconds() const { return source_->MonotonicSeconds(); }

  // Moves the device clock, local and universal alike, by `seconds` on top of any earlier shift;
  // negative moves it back. This is how a test stands in for a player changing the device time.
  void ShiftDeviceClock(double seconds);
  std::int64_t DeviceClockShiftTicks() const { return shiftTicks_; }

  // Overrides the source's UTC offset until ResetUtcOffset.
  void SetUtcOffset(std::chrono::seconds offset);
  void ResetUtcOffset() { utcOffsetOverride_.reset(); }

  // Replaces the wall-clock source (null: the system's). The shift and offset override stay.
  void SetDeviceClockSource(std::unique_ptr<DeviceClockSource> source);
  // Installs a hand-set source and returns it for later setting; it lives as long as this Clock
  // keeps it.
  ManualClockSource& UseManualDeviceClock(std::int64_t utcTicks, std::int64_t utcOffsetTicks = 0,
                                          ManualClockSource::Mode mode = ManualClockSource::Mode::Fixed);
  DeviceClockSource& DeviceClock() { return *source_; }

 private:
  std::unique_ptr<DeviceClockSource> source_;
  std::int64_t shiftTicks_ = 0;
  std::optional<std::int64_t> utcOffsetOverride_;

  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double measuredFrameSeconds_ = 0.0;
  float timeScale_ = 1.0f;
  std::int64_t frameCount_ = 0;
};

}  // namespace platform

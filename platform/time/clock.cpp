/*
 * Moves game and real time forward one frame at a time and answers wall-clock questions through a
 * replaceable source. Advance updates the frame values that the getters return, then passes the
 * unscaled length to the source, so a source that follows frames keeps step. Wall-clock readings
 * take the source's universal time, add the shift, then the offset (override first, source
 * otherwise), and saturate at the ends of the calendar.
 */
#include "platform/time/clock.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/time/date_time.h"
#include "platform/time/system_clock_source.h"

namespace platform {

namespace {
std::unique_ptr<DeviceClockSource> OrSystem(std::unique_ptr<DeviceClockSource> source) {
  if (source) return source;
  return std::make_unique<SystemClockSource>();
}
}  // namespace

Clock::Clock() : source_(std::make_unique<SystemClockSource>()) {}

Clock::Clock(std::unique_ptr<DeviceClockSource> source) : source_(OrSystem(std::move(source))) {}

void Clock::Advance(double realSeconds) { Advance(realSeconds, realSeconds); }

void Clock::Advance(double realSeconds, double measuredSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0) {
    LogWarning(fmt::format("TIME: frame length {} taken as 0", realSeconds));
    realSeconds = 0.0;
  }
  // The measured length is kept only when it exceeds the counted one. With scale 0.5, Advance(0.1,
  // 0.35) moves real time by 0.1 and game time by 0.05, and stores 0.35 here.
  measuredFrameSeconds_ = std::isfinite(measuredSeconds) && measuredSeconds > realSeconds ? measuredSeconds : realSeconds;
  const double scaled = realSeconds * static_cast<double>(timeScale_);
  realTime_ += realSeconds;
  gameTime_ += scaled;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(scaled);
  ++frameCount_;
  source_->OnFrame(realSeconds);
}

void Clock::SetTimeScale(float scale) {
  timeScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

std::int64_t Clock::UtcNowTicks() const {
  const std::int64_t now = source_->UtcNowTicks();
  // Saturating: the shift may be any size a test chooses.
  if (shiftTicks_ > 0) return shiftTicks_ > kMaxTicks - now ? kMaxTicks : now + shiftTicks_;
  return shiftTicks_ < -now ? 0 : now + shiftTicks_;
}

std::int64_t Clock::UtcOffsetTicks() const {
  return utcOffsetOverride_ ? *utcOffsetOverride_ : source_->UtcOffsetTicks();
}

std::int64_t Clock::LocalNowTicks() const {
  return std::clamp<std::int64_t>(UtcNowTicks() + UtcOffsetTicks(), 0, kMaxTicks);
}

void Clock::ShiftDeviceClock(double seconds) {
  // Clamping before the addition keeps the sum within twice kMaxTicks, which still fits in 64
  // bits.
  const std::int64_t delta = std::clamp(TicksFromSeconds(seconds), -kMaxTicks, kMaxTicks);
  shiftTicks_ = std::clamp(shiftTicks_ + delta, -kMaxTicks, kMaxTicks);
}

void Clock::SetUtcOffset(std::chrono::seconds offset) {
  utcOffsetOverride_ = std::clamp<std::int64_t>(offset.count(), -86'399, 86'399) * kTicksPerSecond;
}

void Clock::SetDeviceClockSource(std::unique_ptr<DeviceClockSource> source) {
  source_ = OrSystem(std::move(source));
}

ManualClockSource& Clock::UseManualDeviceClock(std::int64_t utcTicks, std::int64_t utcOffsetTicks,
                                               ManualClockSource::Mode mode) {
  auto source = std::make_unique<ManualClockSource>(utcTicks, utcOffsetTicks, mode);
  // Moving the pointer leaves the object in place, so this reference holds until the source is
  // replaced.
  ManualClockSource& result = *source;
  source_ = std::move(source);
  return result;
}

}  // namespace platform

/*
 * Keeps two counters: wall-clock ticks, which the constructor, SetUtcTicks and AddTicks all hold
 * within 0 to kMaxTicks, and real seconds, which only grow. Advance, Sleep and OnFrame turn
 * seconds into ticks and pass them to AddTicks.
 */
#include "platform/time/manual_clock_source.h"

#include <algorithm>
#include <cmath>

#include "platform/time/date_time.h"

namespace platform {

ManualClockSource::ManualClockSource(std::int64_t utcTicks, std::int64_t utcOffsetTicks, Mode mode)
    : utcTicks_(std::clamp<std::int64_t>(utcTicks, 0, kMaxTicks)),
      utcOffsetTicks_(utcOffsetTicks),
      mode_(mode) {}

void ManualClockSource::SetUtcTicks(std::int64_t utcTicks) {
  utcTicks_ = std::clamp<std::int64_t>(utcTicks, 0, kMaxTicks);
  // Drops the carried fraction of a tick, so frames after a set count from exactly the given time.
  pendingSeconds_ = 0.0;
}

void ManualClockSource::Advance(double seconds) { AddTicks(TicksFromSeconds(seconds)); }

void ManualClockSource::AddTicks(std::int64_t delta) {
  // Saturating add: a clamp after an overflow would be too late.
  if (delta > 0) {
    // Since utcTicks_ lies in 0 to kMaxTicks, this subtraction cannot overflow, nor can the
    // negation below.
    utcTicks_ = delta > kMaxTicks - utcTicks_ ? kMaxTicks : utcTicks_ + delta;
  } else {
    utcTicks_ = delta < -utcTicks_ ? 0 : utcTicks_ + delta;
  }
}

void ManualClockSource::Sleep(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  monotonicSeconds_ += seconds;
  Advance(seconds);
}

void ManualClockSource::OnFrame(double realSeconds) {
  if (std::isfinite(realSeconds) && realSeconds > 0.0) monotonicSeconds_ += realSeconds;
  if (mode_ != Mode::FollowsFrames) return;
  pendingSeconds_ += realSeconds;
  const std::int64_t whole = TicksFromSeconds(pendingSeconds_);
  pendingSeconds_ -= SecondsFromTicks(whole);
  AddTicks(whole);
}

}  // namespace platform

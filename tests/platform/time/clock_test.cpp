/*
 * Drives a Clock by hand and checks the times it keeps. Real and game time grow with Advance, the
 * wall clock comes from a replaceable source plus a shift and a zone offset, and monotonic time
 * ignores changes to the wall clock. A manual source makes the readings exact, since it stands
 * still until moved or, in its other mode, follows the frames. The last two tests read the
 * device's own clock and so can only compare readings taken one after another.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/log.h"
#include "platform/time/date_time.h"
#include "platform/time/system_clock_source.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0) {
  return TicksFromCivil({year, month, day, hour, minute, 0, 0}).value();
}

TEST(Clock, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  Clock clock(std::make_unique<ManualClockSource>(At(2026, 12, 23)));
  clock.Advance(0.5);
  clock.SetTimeScale(2.0f);
  clock.Advance(0.25);
  EXPECT_DOUBLE_EQ(clock.RealTime(), 0.75);
  // The scale applies to frames that come after it is set: 0.5 × 1 + 0.25 × 2 = 1.0.
  EXPECT_DOUBLE_EQ(clock.GameTime(), 1.0);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.25f);

  clock.SetTimeScale(0.0f);
  clock.Advance(3.0);
  EXPECT_DOUBLE_EQ(clock.GameTime(), 1.0);
  EXPECT_DOUBLE_EQ(clock.RealTime(), 3.75);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 3.0f);
  EXPECT_EQ(clock.FrameCount(), 3);
}

TEST(Clock, BadFrameLengthsAndScalesCountAsZero) {
  LogCapture log;
  Clock clock(std::make_unique<ManualClockSource>(0));
  clock.Advance(1.0);
  clock.Advance(-1.0);
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(clock.RealTime(), 1.0);
  EXPECT_EQ(clock.FrameCount(), 3);
  // The two bad frames log once each and still count as frames, but add no time.
  EXPECT_EQ(log.Count("TIME:"), 2u);

  clock.SetTimeScale(-2.0f);
  EXPECT_EQ(clock.TimeScale(), 0.0f);
  clock.SetTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(clock.TimeScale(), 0.0f);
}

TEST(Clock, LocalTimeIsUniversalTimePlusTheOffset) {
  Clock clock(std::make_unique<ManualClockSource>(At(2026, 12, 23, 10), 2 * kTicksPerHour));
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 10));
  EXPECT_EQ(clock.LocalNowTicks(), At(2026, 12, 23, 12));

  // An offset set here overrides the source's two hours until it is reset; 10:00 less 5:30 is
  // 4:30.
  clock.SetUtcOffset(-5h - 30min);
  EXPECT_EQ(clock.LocalNowTicks(), At(2026, 12, 23, 4, 30));
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 10));
  clock.ResetUtcOffset();
  EXPECT_EQ(clock.UtcOffsetTicks(), 2 * kTicksPerHour);
}

TEST(Clock, ShiftingTheDeviceClockMovesBothReadingsEitherWay) {
  Clock clock(std::make_unique<ManualClockSource>(At(2026, 12, 23, 10), kTicksPerHour));
  clock.ShiftDeviceClock(-600.0);
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 9, 50));
  EXPECT_EQ(clock.LocalNowTicks(), At(2026, 12, 23, 10, 50));
  clock.ShiftDeviceClock(2.0 * 3600.0);
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 11, 50));
  // Shifts add up: −10 minutes followed by +120 minutes leaves 110.
  EXPECT_EQ(clock.DeviceClockShiftTicks(), 110 * kTicksPerMinute);
  // A shift before the first tick stops there.
  clock.ShiftDeviceClock(-1e12);
  EXPECT_EQ(clock.UtcNowTicks(), 0);
}

TEST(Clock, AFixedDeviceClockStandsStillAndAFollowingOneKeepsPaceWithFrames) {
  Clock clock;
  // The next call to UseManualDeviceClock puts another source in place, so this reference is not
  // used after it.
  ManualClockSource& fixed = clock.UseManualDeviceClock(At(2026, 12, 23, 10));
  clock.Advance(5.0);
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 10));
  fixed.Advance(60.0);
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 10, 1));

  clock.UseManualDeviceClock(At(2026, 12, 23, 10), 0, ManualClockSource::Mode::FollowsFrames);
  clock.SetTimeScale(0.0f);
  // Frames of a third of a second: the tick remainder must carry over, not drift.
  for (int i = 0; i < 180; ++i) clock.Advance(1.0 / 3.0);
  // A third of a second is 3,333,333⅓ ticks. Cutting the fraction in each of the 180 frames would
  // leave the clock 60 ticks short of the full minute. The zero time scale shows that the source
  // follows unscaled frame lengths.
  EXPECT_EQ(clock.UtcNowTicks(), At(2026, 12, 23, 10, 1));
}

TEST(Clock, MonotonicTimeFollowsFramesAndSleepButNoSettingOfTheWallClock) {
  Clock clock;
  ManualClockSource& source = clock.UseManualDeviceClock(At(2026, 12, 23, 10));
  // The steps run in order on one clock and the expected values are totals so far, so a step added
  // or moved changes the rows after it. Of these steps only the positive frame and the positive
  // sleep raise monotonic time: 0.5 + 60 = 60.5.
  struct Step {
    const char* what;
    std::function<void()> act;
    double monotonic;  // seconds since the start
    std::int64_t wall;
  } steps[] = {
      {"a frame in the fixed mode", [&] { clock.Advance(0.5); }, 0.5, At(2026, 12, 23, 10)},
      {"a shift forward", [&] { clock.ShiftDeviceClock(8 * 3600.0); }, 0.5, At(2026, 12, 23, 18)},
      {"a shift back", [&] { clock.ShiftDeviceClock(-8 * 3600.0); }, 0.5, At(2026, 12, 23, 10)},
      {"the source set", [&] { source.SetUtcTicks(At(2027, 1, 1)); }, 0.5, At(2027, 1, 1)},
      {"the source moved back", [&] { source.Advance(-86400.0); }, 0.5, At(2026, 12, 31)},
      {"a sleep", [&] { source.Sleep(60.0); }, 60.5, At(2026, 12, 31, 0, 1)},
      {"a negative sleep", [&] { source.Sleep(-60.0); }, 60.5, At(2026, 12, 31, 0, 1)},
      {"a negative frame", [&] { clock.Advance(-1.0); }, 60.5, At(2026, 12, 31, 0, 1)},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), s.monotonic) << s.what;
    EXPECT_EQ(clock.UtcNowTicks(), s.wall) << s.what;
  }
}

TEST(Clock, SystemSourceMonotonicTimeNeverGoesBack) {
  SystemClockSource source;
  double last = source.MonotonicSeconds();
  for (int i = 0; i < 1000; ++i) {
    const double now = source.MonotonicSeconds();
    // Equal readings are allowed, as two calls may fall within one step of the timer.
    EXPECT_GE(now, last);
    last = now;
  }
}

TEST(Clock, SystemSourceReadsTheDeviceClock) {
  const auto before = std::chrono::system_clock::now();
  const std::int64_t ticks = SystemClockSource().UtcNowTicks();
  const auto after = std::chrono::system_clock::now();
  const auto toTicks = [](auto timePoint) {
    using std::chrono::microseconds;
    // A tick is 100 nanoseconds, hence ten to the microsecond. The cast drops less than one
    // microsecond, which the margins of 10 ticks below cover.
    return kUnixEpochTicks +
           std::chrono::duration_cast<microseconds>(timePoint.time_since_epoch()).count() * 10;
  };
  EXPECT_GE(ticks, toTicks(before) - 10);
  EXPECT_LE(ticks, toTicks(after) + 10);
  EXPECT_LT(std::llabs(SystemClockSource().UtcOffsetTicks()), kTicksPerDay);
  EXPECT_GE(Clock().UtcNowTicks(), ticks);
}

}  // namespace
}  // namespace platform

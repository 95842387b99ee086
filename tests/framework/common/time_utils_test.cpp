/*
 * Checks conversion between clock ticks and seconds since 1970, and that the current time is read
 * from the running engine's clock, which a test can set and shift by hand.
 */
#include "framework/common/time_utils.h"

#include "engine_fixture.h"
#include "platform/time/clock.h"

namespace {

constexpr std::int64_t kSecond = platform::kTicksPerSecond;

TEST(TimeUtils, EpochSecondsCountWholeSecondsRoundedDown) {
  EXPECT_EQ(TimeUtils::ToEpochSeconds(TimeUtils::Epoch), 0);
  EXPECT_EQ(TimeUtils::ToEpochSeconds(TimeUtils::Epoch + 90 * kSecond + kSecond / 2), 90);
  // One tick before the epoch already belongs to second -1; a plain integer division would cut
  // towards zero and give 0.
  EXPECT_EQ(TimeUtils::ToEpochSeconds(TimeUtils::Epoch - 1), -1);
  EXPECT_EQ(TimeUtils::FromEpochSeconds(90), TimeUtils::Epoch + 90 * kSecond);
  EXPECT_EQ(TimeUtils::ToEpochSeconds(TimeUtils::FromEpochSeconds(1766486400)), 1766486400);
  EXPECT_EQ(platform::FormatIso8601(TimeUtils::Epoch), "1970-01-01T00:00:00Z");
}

using TimeUtilsNowTest = EngineFixture;

TEST_F(TimeUtilsNowTest, NowIsTheEnginesUniversalClock) {
  std::int64_t start = *platform::TicksFromCivil({2025, 12, 23, 10, 0, 0});
  // The two-hour second argument must leave the results alone: the times below equal start itself.
  engine.clock.UseManualDeviceClock(start, 2 * platform::kTicksPerHour);
  EXPECT_EQ(TimeUtils::GetCurrentDate(), start);
  EXPECT_EQ(TimeUtils::GetEpochTimestamp(), TimeUtils::ToEpochSeconds(start));
  EXPECT_EQ(TimeUtils::GetTime(), TimeUtils::GetEpochTimestamp());
  engine.clock.ShiftDeviceClock(30);
  EXPECT_EQ(TimeUtils::GetEpochTimestamp(engine.clock), TimeUtils::ToEpochSeconds(start) + 30);
}

}  // namespace

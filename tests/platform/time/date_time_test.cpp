/*
 * Checks the conversions between ticks and calendar fields, Unix seconds, a 64-bit binary form,
 * ISO 8601 text and durations. A tick is 100 nanoseconds, and tick 0 is midnight on 1 January of
 * year 1. Conversions that can fail must give nothing for bad input, and several pairs that undo
 * each other are run both ways. Local time is universal time plus an offset in ticks, positive
 * east of Greenwich, which the caller passes in.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Calling value() makes an impossible date in a test fail at once rather than yield a wrong count.
std::int64_t DateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  return TicksFromCivil({year, month, day, hour, minute, second, ms}).value();
}

TEST(DateTime, KnownDatesHaveTheirTickCounts) {
  struct Case {
    CivilDateTime civil;
    std::int64_t ticks;
  };
  // The last row stops 9,999 ticks short of the end of the range, because a millisecond has 10,000
  // ticks and the fields go no finer.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000},
      {{2016, 1, 1, 0, 0, 0, 0}, 635'872'032'000'000'000},
      {{2026, 12, 23, 0, 0, 0, 0}, 639'335'808'000'000'000},
      {{2024, 2, 29, 13, 45, 30, 250}, 638'448'111'302'500'000},
      {{9999, 12, 31, 23, 59, 59, 999}, kMaxTicks - 9'999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicksFromCivil(c.civil), c.ticks) << c.civil.year << "-" << c.civil.month;
    EXPECT_EQ(CivilFromTicks(c.ticks), c.civil) << c.ticks;
  }
}

TEST(DateTime, EveryDayOfFourHundredYearsRoundTrips) {
  // Starts one day early because the loop adds a day before it compares. The years 2000 to 2399
  // make up one whole leap-year cycle, so every rule for the length of February is met.
  std::int64_t expected = DateAt(1999, 12, 31);
  for (int year = 2000; year < 2400; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        expected += kTicksPerDay;
        const std::int64_t ticks = DateAt(year, month, day);
        ASSERT_EQ(ticks, expected) << year << "-" << month << "-" << day;
        ASSERT_EQ(CivilFromTicks(ticks), (CivilDateTime{year, month, day, 0, 0, 0, 0}));
      }
    }
  }
}

TEST(DateTime, RejectsFieldsOutOfRange) {
  // Each row is wrong in one field only, just past its limit, so no other field can be the cause
  // of the rejection.
  const CivilDateTime bad[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
      {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
      {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
  };
  for (const CivilDateTime& c : bad) {
    EXPECT_FALSE(TicksFromCivil(c)) << c.year << "-" << c.month << "-" << c.day;
  }
  // A year divisible by 100 is a leap year only if 400 divides it too: 2000 is one, 1900 is not.
  EXPECT_TRUE(TicksFromCivil({2000, 2, 29, 0, 0, 0, 0}));
  EXPECT_FALSE(TicksFromCivil({1900, 2, 29, 0, 0, 0, 0}));
}

TEST(DateTime, YearIsReadFromTicks) {
  EXPECT_EQ(Year(DateAt(2016, 12, 31, 23, 59, 59, 999)), 2016);
  EXPECT_EQ(Year(DateAt(2017, 1, 1)), 2017);
  EXPECT_EQ(Year(0), 1);
}

TEST(DateTime, AddYearsIsACalendarStep) {
  struct Case {
    std::int64_t from;
    int years;
    std::int64_t to;
  };
  // A 29 February missing from the target year falls back to the 28th. Results beyond the range
  // stop at its ends: 9998 + 5 gives the last tick, and 2 − 5 gives tick 0.
  const Case cases[] = {
      {DateAt(2024, 2, 29, 18, 30), 3, DateAt(2027, 2, 28, 18, 30)},  // no 29 February in 2027
      {DateAt(2024, 2, 29), 4, DateAt(2028, 2, 29)},
      {DateAt(2024, 2, 29), -1, DateAt(2023, 2, 28)},
      {DateAt(2026, 12, 23, 10), 3, DateAt(2029, 12, 23, 10)},
      {DateAt(2026, 3, 1), -2, DateAt(2024, 3, 1)},
      {DateAt(9998, 6, 1), 5, kMaxTicks},
      {DateAt(2, 6, 1), -5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AddYears(c.from, c.years), c.to) << c.from << " + " << c.years;
  // The part below a millisecond is kept.
  EXPECT_EQ(AddYears(DateAt(2020, 5, 5) + 7, 1), DateAt(2021, 5, 5) + 7);
}

TEST(DateTime, UnixSecondsRoundDownOnBothSidesOfTheEpoch) {
  EXPECT_EQ(UnixSecondsFromTicks(DateAt(2026, 12, 23, 10)), 1'798'020'000);
  EXPECT_EQ(TicksFromUnixSeconds(1'798'020'000), DateAt(2026, 12, 23, 10));
  EXPECT_EQ(UnixSecondsFromTicks(kUnixEpochTicks + kTicksPerSecond - 1), 0);
  // One tick before the epoch belongs to second −1; plain integer division would cut towards zero
  // and give 0.
  EXPECT_EQ(UnixSecondsFromTicks(kUnixEpochTicks - 1), -1);
  EXPECT_EQ(TicksFromUnixSeconds(-1), kUnixEpochTicks - kTicksPerSecond);
}

TEST(DateTime, LocalBinaryFormMarksTheKindAndStoresUniversalTime) {
  const std::int64_t offset = 2 * kTicksPerHour;
  const std::int64_t local = DateAt(2026, 12, 23, 12);
  // The offset is subtracted first, so 12:00 is stored as 10:00, which is tick
  // 639'336'168'000'000'000. Bit 63 then makes the signed value −2^63 plus that count.
  const std::int64_t binary = ToBinaryLocal(local, offset);
  // Bit 63 set, bit 62 clear, then the universal ticks of 10:00.
  EXPECT_EQ(binary, -8'584'035'868'854'775'808);
  EXPECT_EQ(static_cast<std::uint64_t>(binary) & ((std::uint64_t{1} << 62) - 1),
            static_cast<std::uint64_t>(DateAt(2026, 12, 23, 10)));
  EXPECT_EQ(LocalTicksFromBinary(binary, offset), local);
  EXPECT_EQ(FromBinary(binary, offset), (BinaryDateTime{local, DateTimeKind::Local}));
  // After the device moved to another zone the same instant reads in the new local time.
  EXPECT_EQ(LocalTicksFromBinary(binary, -5 * kTicksPerHour), DateAt(2026, 12, 23, 5));
}

TEST(DateTime, BinaryFormRoundTripsEveryKindAndTheEdgesOfTheRange) {
  struct Case {
    std::int64_t ticks;
    DateTimeKind kind;
    std::int64_t offset;
  };
  const Case cases[] = {
      {DateAt(2026, 12, 23, 12, 0, 0, 5) + 3, DateTimeKind::Local, 2 * kTicksPerHour},
      {DateAt(2026, 6, 1), DateTimeKind::Local, -(9 * kTicksPerHour + 30 * kTicksPerMinute)},
      {kTicksPerHour, DateTimeKind::Local, 2 * kTicksPerHour},  // universal time before year 1
      {kMaxTicks, DateTimeKind::Local, -14 * kTicksPerHour},    // universal time after 9999
      {0, DateTimeKind::Local, 0},
      {DateAt(2016, 1, 1), DateTimeKind::Utc, 3 * kTicksPerHour},
      {DateAt(2016, 1, 1), DateTimeKind::Unspecified, 0},
  };
  for (const Case& c : cases) {
    const std::int64_t binary = ToBinary(c.ticks, c.kind, c.offset);
    // A local value needs the offset it was encoded with to give its ticks back. In the universal
    // row the three hours must change nothing.
    EXPECT_EQ(FromBinary(binary, c.offset), (BinaryDateTime{c.ticks, c.kind})) << c.ticks;
    // The top two bits are the kind's own number, so renumbering the enum would change the binary
    // form.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint64_t>(binary) >> 62), static_cast<int>(c.kind));
  }
  // 01:00 at two hours east is an hour before year 1, or −36'000'000'000 ticks. In the 62 tick
  // bits this wraps to 2^62 − 36'000'000'000, and with bit 63 set the whole reads as −2^62 −
  // 36'000'000'000.
  EXPECT_EQ(ToBinaryLocal(kTicksPerHour, 2 * kTicksPerHour), -4'611'686'054'427'387'904);
}

TEST(DateTime, BinaryValuesOutsideTheTickRangeDecodeToNothing) {
  const std::int64_t allTickBits = (std::int64_t{1} << 62) - 1;
  // Both kind bits are clear and the tick count is 2^62 − 1, which lies beyond kMaxTicks.
  EXPECT_FALSE(FromBinary(allTickBits, 0));
  // The last universal tick read two hours east of Greenwich is past 9999.
  EXPECT_FALSE(LocalTicksFromBinary(ToBinary(kMaxTicks, DateTimeKind::Utc), 2 * kTicksPerHour));
  // The first local tick encoded at Greenwich, read west of it, falls before year 1.
  EXPECT_FALSE(LocalTicksFromBinary(ToBinaryLocal(0, 0), -2 * kTicksPerHour));
  EXPECT_TRUE(LocalTicksFromBinary(ToBinaryLocal(0, 0), 2 * kTicksPerHour));
}

TEST(DateTime, ParsesIsoTextWithAZoneOnly) {
  struct Case {
    const char* text;
    std::int64_t utc;
    std::int64_t offset;
  };
  // The offset is taken from the written time, so 10:00 at +02:00 is 8:00 universal. Seven
  // decimals are exactly ticks: .1234567 adds 1'234'567 and .5 adds 5'000'000. Small letters, a
  // blank for the T, missing seconds and an offset without a colon are accepted.
  const Case cases[] = {
      {"2026-12-23T10:00:00Z", DateAt(2026, 12, 23, 10), 0},
      {"2026-12-23T10:00:00+02:00", DateAt(2026, 12, 23, 8), 2 * kTicksPerHour},
      {"2026-12-23T00:30:00-05:30", DateAt(2026, 12, 23, 6), -(5 * kTicksPerHour + 30 * kTicksPerMinute)},
      {"2026-12-23t10:00z", DateAt(2026, 12, 23, 10), 0},
      {"2026-12-23 10:00:00+0200", DateAt(2026, 12, 23, 8), 2 * kTicksPerHour},
      {"2024-02-29T23:59:59.1234567Z", DateAt(2024, 2, 29, 23, 59, 59) + 1'234'567, 0},
      {"2024-02-29T23:59:59.5Z", DateAt(2024, 2, 29, 23, 59, 59, 500), 0},
  };
  for (const Case& c : cases) {
    const std::optional<IsoDateTime> parsed = ParseIso8601(c.text);
    // Ends the test on a failed parse, since the next lines dereference the result.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->utcTicks, c.utc) << c.text;
    EXPECT_EQ(parsed->utcOffsetTicks, c.offset) << c.text;
  }
  EXPECT_EQ(ParseIso8601("2026-12-23T10:00:00+02:00")->LocalTicks(), DateAt(2026, 12, 23, 10));

  const char* bad[] = {"",
                       "2026-12-23T10:00:00",  // no zone
                       "2026-12-23",
                       "2026-13-01T00:00:00Z",
                       "2023-02-29T00:00:00Z",
                       "2026-12-23T24:00:00Z",
                       "2026-12-23T10:00:00+2:00",
                       "2026-12-23T10:00:00Zjunk",
                       "2026-12-23T10:00:00.Z",
                       "0001-01-01T00:00:00+01:00"};  // before the first tick
  for (const char* text : bad) EXPECT_FALSE(ParseIso8601(text)) << text;
}

TEST(DateTime, FormatsIsoTextThatParsesBack) {
  EXPECT_EQ(FormatIso8601(DateAt(2026, 12, 23, 10)), "2026-12-23T10:00:00Z");
  EXPECT_EQ(FormatIso8601(DateAt(2026, 12, 23, 8), 2 * kTicksPerHour), "2026-12-23T10:00:00+02:00");
  EXPECT_EQ(FormatIso8601(DateAt(2026, 12, 23, 6), -(5 * kTicksPerHour + 30 * kTicksPerMinute)),
            "2026-12-23T00:30:00-05:30");
  // Trailing zeros of the fraction are dropped, so 450 milliseconds become .45, and a whole second
  // has no fraction at all.
  EXPECT_EQ(FormatIso8601(DateAt(2024, 2, 29, 1, 2, 3, 450)), "2024-02-29T01:02:03.45Z");

  // The first moment keeps its single tick only if seven decimals are written. The second is
  // already 08:00 on 1 January 2000 in its own zone, so the date must survive crossing a year.
  const IsoDateTime moments[] = {{DateAt(2026, 12, 23, 10) + 1, 0}, {DateAt(1999, 12, 31, 23), 9 * kTicksPerHour}};
  for (const IsoDateTime& m : moments) {
    EXPECT_EQ(ParseIso8601(FormatIso8601(m.utcTicks, m.utcOffsetTicks)), m) << m.utcTicks;
  }
}

TEST(DateTime, SplitsDurationsIntoSignedComponents) {
  const std::int64_t span =
      26 * kTicksPerHour + 3 * kTicksPerMinute + 4 * kTicksPerSecond + 5 * kTicksPerMillisecond;
  EXPECT_EQ(SplitDuration(span), (DurationParts{1, 2, 3, 4, 5}));
  EXPECT_EQ(SplitDuration(-span), (DurationParts{-1, -2, -3, -4, -5}));
  // One tick short of two hours: the 9,999 ticks left below a millisecond are cut off, not rounded
  // up.
  EXPECT_EQ(SplitDuration(2 * kTicksPerHour - 1), (DurationParts{0, 1, 59, 59, 999}));
  EXPECT_EQ(SplitDuration(0), DurationParts{});
}

TEST(DateTime, ConvertsSecondsAndTicks) {
  EXPECT_EQ(TicksFromSeconds(1.5), 15'000'000);
  EXPECT_EQ(TicksFromSeconds(-0.25), -2'500'000);
  // A count too large for 64 bits stops at the largest value, and NaN becomes 0.
  EXPECT_EQ(TicksFromSeconds(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TicksFromSeconds(std::nan("")), 0);
  EXPECT_DOUBLE_EQ(SecondsFromTicks(kTicksPerHour * 2), 7200.0);
}

}  // namespace
}  // namespace platform

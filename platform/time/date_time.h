#pragma once
// Calendar arithmetic on ticks: 100-nanosecond intervals counted from 0001-01-01 00:00 in the
// proleptic Gregorian calendar, the form every stored moment takes. Whether a tick count is
// universal or device-local time is the caller's knowledge; these functions only count.
//
// Sections: constants; civil date <-> ticks; calendar steps; Unix epoch; the 64-bit binary form;
// ISO-8601 text; durations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ---- constants
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// 1970-01-01 00:00.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31; moments are kept within [0, kMaxTicks].
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// ---- civil date <-> ticks

// One moment written out; months and days count from 1. The sub-millisecond part of a tick count
// has no field here, so CivilFromTicks followed by TicksFromCivil drops it.
struct CivilDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  constexpr bool operator==(const CivilDateTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValid(const CivilDateTime& civil);

// Nothing when a field is out of range (years 1..9999, a day the month has, hour < 24, ...).
std::optional<std::int64_t> TicksFromCivil(const CivilDateTime& civil);
// Ticks outside [0, kMaxTicks] are clamped first.
CivilDateTime CivilFromTicks(std::int64_t ticks);

int Year(std::int64_t ticks);

// ---- calendar steps

// The same month, day and time of day `years` later (or earlier, for a negative count). A 29
// February lands on 28 February when the target year has none. The result is clamped to
// [0, kMaxTicks]. The sub-millisecond remainder of the tick count is kept.
std::int64_t AddYears(std::int64_t ticks, int years);

// ---- Unix epoch

// Whole seconds since 1970-01-01 00:00, rounded down (towards the past, also before 1970). Both
// directions clamp to [0, kMaxTicks].
std::int64_t UnixSecondsFromTicks(std::int64_t ticks);
std::int64_t TicksFromUnixSeconds(std::int64_t seconds);

// ---- the 64-bit binary form
//
// A moment and its kind packed into one signed 64-bit value, as stored for "quit_time":
//
//   bit 63 62 | 61 ........................................ 0
//       kind  | tick count (62 bits)
//
//   kind 0 (Unspecified) and 1 (Utc): the tick count is the moment's own ticks.
//   kind 2 (Local):  the tick count is the moment converted to universal time (local ticks minus
//                    the UTC offset). A local time within a day of 0001-01-01 east of Greenwich
//                    converts below zero; it is stored plus 2^62 and the decoder reads any count
//                    within a day below 2^62 back as negative.
//   kind 3:          never written; read as Local (another writer may use the low kind bit to
//                    mark a local time inside a repeated daylight-saving hour).
//
// A local value has bit 63 set, so it is negative as a signed number; its decimal text starts
// with '-'. Decoding with the offset used for encoding restores the exact local moment; decoding
// after the device's offset changed restores the same universal instant in the new local time.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct BinaryDateTime {
  std::int64_t ticks = 0;  // in the kind's own frame: local ticks for Local
  DateTimeKind kind = DateTimeKind::Unspecified;

  constexpr bool operator==(const BinaryDateTime&) const = default;
};

// `utcOffsetTicks` = local minus universal time, less than a day either way (larger values are
// clamped); only Local uses it. Ticks outside [0, kMaxTicks] are clamped first.
std::int64_t ToBinary(std::int64_t ticks, DateTimeKind kind, std::int64_t utcOffsetTicks = 0);
// Nothing when the decoded moment falls outside [0, kMaxTicks] (a damaged value).
std::optional<BinaryDateTime> FromBinary(std::int64_t binary, std::int64_t utcOffsetTicks);

inline std::int64_t ToBinaryLocal(std::int64_t localTicks, std::int64_t utcOffsetTicks) {
  return ToBinary(localTicks, DateTimeKind::Local, utcOffsetTicks);
}
// The stored moment as local ticks: Local as decoded, Utc shifted by the offset, Unspecified as
// stored. Nothing for a damaged value.
std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t binary, std::int64_t utcOffsetTicks);

// ---- ISO-8601 text

struct IsoDateTime {
  std::int64_t utcTicks = 0;
  std::int64_t utcOffsetTicks = 0;  // local minus universal time, as written in the text

  constexpr bool operator==(const IsoDateTime&) const = default;
  std::int64_t LocalTicks() const { return utcTicks + utcOffsetTicks; }
};

// Reads "YYYY-MM-DDThh:mm[:ss[.fffffff]]" followed by "Z" or an offset "+hh:mm" / "-hh:mm" (or
// "+hhmm"); 't', 'z' and a space separator are accepted too. The zone is required so that a
// moment is never read in an unknown frame. Nothing for anything else, including a moment whose
// universal time falls outside [0, kMaxTicks].
std::optional<IsoDateTime> ParseIso8601(std::string_view text);
// "2026-12-23T10:00:00Z" for offset 0, else the local time with its offset
// ("2026-12-23T12:00:00+02:00"). A fraction of a second is written only when present, without
// trailing zeros.
std::string FormatIso8601(std::int64_t utcTicks, std::int64_t utcOffsetTicks = 0);

// ---- durations

// The components of a span of ticks, each truncated towards zero and carrying the span's sign:
// 1 day 2:03:04.005 ago is {-1, -2, -3, -4, -5}. Hours run 0..23; whole days go to `days`.
struct DurationParts {
  std::int64_t days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int milliseconds = 0;

  constexpr bool operator==(const DurationParts&) const = default;
};

DurationParts SplitDuration(std::int64_t ticks);

constexpr double SecondsFromTicks(std::int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}
// Rounded to the nearest tick; saturates at the int64 range, and NaN gives 0.
std::int64_t TicksFromSeconds(double seconds);

}  // namespace platform

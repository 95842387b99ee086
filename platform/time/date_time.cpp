/*
 * Converts tick counts to and from civil dates, Unix seconds, a packed 64-bit value, ISO text and
 * duration parts. Calendar rules come from std::chrono, which counts days from 1970, so kEpochDays
 * is added or subtracted wherever a day number crosses between the two origins. Time of day is
 * plain integer arithmetic on the remainder of a day. Formatters and encoders clamp their input
 * into the supported range, while parsers and decoders return nothing for a moment outside it. The
 * functions share no mutable state.
 */
#include "platform/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace platform {

namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDays = kUnixEpochTicks / kTicksPerDay;

constexpr std::uint64_t kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
// 2^62 is above kMaxTicks, so every valid tick count fits below the two kind bits.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // The date is not checked here; callers pass a day that exists, either validated by IsValid or
  // limited by DaysInMonth.
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(y)},
                                         std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(std::int64_t z) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{z}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, kMaxTicks); }
// Real offsets stay within 14 hours; the bound keeps the arithmetic below free of overflow.
std::int64_t ClampOffset(std::int64_t offset) {
  return std::clamp<std::int64_t>(offset, -kTicksPerDay + 1, kTicksPerDay - 1);
}

// Integer division truncates towards zero, so a negative inexact quotient needs one more step
// down: -1 / 10,000,000 gives 0, and this returns -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// ---- a small cursor for the ISO reader
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  // The '\0' at the end matches neither a digit nor a separator, so the parser needs no separate
  // end checks while reading.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Accept(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` decimal digits.
  bool Digits(int count, int& value) {
    // A failed read may already have consumed some digits and changed the value, so the caller has
    // to abandon the parse rather than try another form.
    value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = Peek();
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
      ++pos_;
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

bool IsLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const std::chrono::month calendarMonth{static_cast<unsigned>(month)};
  const std::chrono::year_month_day_last last{std::chrono::year{year} / calendarMonth / std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsValid(const CivilDateTime& c) {
  return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
         c.day <= DaysInMonth(c.year, c.month) && c.hour >= 0 && c.hour < 24 && c.minute >= 0 &&
         c.minute < 60 && c.second >= 0 && c.second < 60 && c.millisecond >= 0 && c.millisecond < 1000;
}

std::optional<std::int64_t> TicksFromCivil(const CivilDateTime& c) {
  if (!IsValid(c)) return std::nullopt;
  const std::int64_t days = DaysFromCivil(c.year, c.month, c.day) + kEpochDays;
  return days * kTicksPerDay + c.hour * kTicksPerHour + c.minute * kTicksPerMinute +
         c.second * kTicksPerSecond + c.millisecond * kTicksPerMillisecond;
}

CivilDateTime CivilFromTicks(std::int64_t ticks) {
  ticks = ClampTicks(ticks);
  const std::int64_t days = ticks / kTicksPerDay;
  // Each step takes the largest unit left and keeps the remainder for the next. Whatever is below
  // a millisecond is dropped at the end.
  std::int64_t rest = ticks % kTicksPerDay;
  const CivilDate date = CivilFromDays(days - kEpochDays);
  CivilDateTime c;
  c.year = static_cast<int>(date.year);
  c.month = date.month;
  c.day = date.day;
  c.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  c.minute = static_cast<int>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  c.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  c.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
  return c;
}

int Year(std::int64_t ticks) { return CivilFromTicks(ticks).year; }

std::int64_t AddYears(std::int64_t ticks, int years) {
  ticks = ClampTicks(ticks);
  // The time of day is carried over as raw ticks, because passing through CivilDateTime would lose
  // the part below a millisecond.
  const std::int64_t timeOfDay = ticks % kTicksPerDay;
  const CivilDate date = CivilFromDays(ticks / kTicksPerDay - kEpochDays);
  // The sum is 64-bit, so even an extreme int count cannot overflow before the range checks.
  const std::int64_t year = date.year + years;
  if (year < 1) return 0;
  if (year > 9999) return kMaxTicks;
  // From 29 February 2024, one year on gives min(29, 28) = 28.
  const int day = std::min(date.day, DaysInMonth(static_cast<int>(year), date.month));
  return (DaysFromCivil(year, date.month, day) + kEpochDays) * kTicksPerDay + timeOfDay;
}

std::int64_t UnixSecondsFromTicks(std::int64_t ticks) {
  // One tick before the epoch gives -1, not 0, because of the floor division.
  return FloorDiv(ClampTicks(ticks) - kUnixEpochTicks, kTicksPerSecond);
}

std::int64_t TicksFromUnixSeconds(std::int64_t seconds) {
  // The limits are in seconds so that clamping comes before the multiplication, which then cannot
  // overflow. The lower limit maps exactly to tick 0; the upper one maps to the start of the last
  // whole second, slightly below kMaxTicks.
  constexpr std::int64_t kFirst = -kUnixEpochTicks / kTicksPerSecond;
  constexpr std::int64_t kLast = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
  return kUnixEpochTicks + std::clamp(seconds, kFirst, kLast) * kTicksPerSecond;
}

std::int64_t ToBinary(std::int64_t ticks, DateTimeKind kind, std::int64_t utcOffsetTicks) {
  ticks = ClampTicks(ticks);
  if (kind == DateTimeKind::Local) {
    ticks -= ClampOffset(utcOffsetTicks);
    // Local midnight on 0001-01-01 at +02:00 becomes -72,000,000,000 ticks and is stored as 2^62
    // minus that amount. Valid moments end far below this zone, so the two cannot be confused.
    if (ticks < 0) ticks += kTicksCeiling;
  }
  const std::uint64_t bits = (static_cast<std::uint64_t>(kind) << kKindShift) |
                             (static_cast<std::uint64_t>(ticks) & kTicksMask);
  return static_cast<std::int64_t>(bits);
}

std::optional<BinaryDateTime> FromBinary(std::int64_t binary, std::int64_t utcOffsetTicks) {
  // The shift is done on an unsigned value so that zeros come in from the left; a Local value is
  // negative when signed and would drag its sign bit along.
  const auto bits = static_cast<std::uint64_t>(binary);
  const auto kindBits = static_cast<unsigned>(bits >> kKindShift);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  BinaryDateTime result;
  if (kindBits >= 2) {
    // The offset is at most one tick short of a day, so the lowest wrapped count is 2^62 -
    // kTicksPerDay + 1, and the strict comparison catches it. A large count of another kind is not
    // unwrapped and fails the range check below.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    ticks += ClampOffset(utcOffsetTicks);
    result.kind = DateTimeKind::Local;
  } else {
    result.kind = static_cast<DateTimeKind>(kindBits);
  }
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  result.ticks = ticks;
  return result;
}

std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t binary, std::int64_t utcOffsetTicks) {
  const std::optional<BinaryDateTime> decoded = FromBinary(binary, utcOffsetTicks);
  if (!decoded) return std::nullopt;
  // FromBinary has already added the offset to a Local value; adding it again would shift the
  // moment twice. Unspecified has no frame to convert from.
  if (decoded->kind != DateTimeKind::Utc) return decoded->ticks;
  const std::int64_t local = decoded->ticks + ClampOffset(utcOffsetTicks);
  if (local < 0 || local > kMaxTicks) return std::nullopt;
  return local;
}

std::optional<IsoDateTime> ParseIso8601(std::string_view text) {
  Reader in(text);
  CivilDateTime c;
  if (!in.Digits(4, c.year) || !in.Accept('-') || !in.Digits(2, c.month) || !in.Accept('-') ||
      !in.Digits(2, c.day)) {
    return std::nullopt;
  }
  if (!in.Accept('T') && !in.Accept('t') && !in.Accept(' ')) return std::nullopt;
  if (!in.Digits(2, c.hour) || !in.Accept(':') || !in.Digits(2, c.minute)) return std::nullopt;
  std::int64_t fraction = 0;
  if (in.Accept(':')) {
    if (!in.Digits(2, c.second)) return std::nullopt;
    // A fraction is read only after seconds, so "12:00.5Z" fails later, where the zone is
    // expected.
    if (in.Accept('.') || in.Accept(',')) {
      int digits = 0;
      std::int64_t scale = kTicksPerSecond;
      while (in.Peek() >= '0' && in.Peek() <= '9') {
        int digit = 0;
        in.Digits(1, digit);
        // For ".25" the scale falls to 1,000,000 and then 100,000, giving 2,000,000 + 500,000 =
        // 2,500,000 ticks. Digits past the seventh are smaller than a tick; they are consumed but
        // not counted, so they truncate rather than round.
        if (++digits <= 7) {
          scale /= 10;
          fraction += digit * scale;
        }
      }
      if (digits == 0) return std::nullopt;
    }
  }

  std::int64_t offset = 0;
  if (!in.Accept('Z') && !in.Accept('z')) {
    int sign = 0;
    if (in.Accept('+')) {
      sign = 1;
    } else if (in.Accept('-')) {
      sign = -1;
    } else {
      return std::nullopt;
    }
    int hours = 0;
    int minutes = 0;
    if (!in.Digits(2, hours)) return std::nullopt;
    // The result is ignored because the colon is optional here, which lets "+0200" and "+02:00"
    // both through.
    in.Accept(':');
    if (!in.Digits(2, minutes) || hours > 23 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" is minus five and a half hours.
    offset = sign * (hours * kTicksPerHour + minutes * kTicksPerMinute);
  }
  if (!in.AtEnd()) return std::nullopt;

  // Field ranges are checked here, after the syntax, so a 30 February or a second of 60 is refused
  // at this point.
  const std::optional<std::int64_t> local = TicksFromCivil(c);
  if (!local) return std::nullopt;
  // The text holds local time, so the offset is subtracted: 12:00 at +02:00 is 10:00 universal.
  const std::int64_t utc = *local + fraction - offset;
  if (utc < 0 || utc > kMaxTicks) return std::nullopt;
  return IsoDateTime{utc, offset};
}

std::string FormatIso8601(std::int64_t utcTicks, std::int64_t utcOffsetTicks) {
  utcOffsetTicks = ClampOffset(utcOffsetTicks);
  const std::int64_t local = ClampTicks(ClampTicks(utcTicks) + utcOffsetTicks);
  const CivilDateTime c = CivilFromTicks(local);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour,
                                 c.minute, c.second);
  const std::int64_t fraction = local % kTicksPerSecond;
  if (fraction != 0) {
    // Padding to seven digits keeps the leading zeros that give the fraction its size: 50,000
    // ticks becomes "0050000", then "005" once the trailing zeros go. The fraction is not zero
    // here, so a digit always remains.
    std::string digits = fmt::format("{:07}", fraction);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.';
    text += digits;
  }
  if (utcOffsetTicks == 0) {
    text += 'Z';
  } else {
    // Division and remainder of a negative offset would each carry a minus sign, so the sign is
    // written once and the digits come from the magnitude.
    const std::int64_t magnitude = utcOffsetTicks < 0 ? -utcOffsetTicks : utcOffsetTicks;
    text += fmt::format("{}{:02}:{:02}", utcOffsetTicks < 0 ? '-' : '+', magnitude / kTicksPerHour,
                        (magnitude % kTicksPerHour) / kTicksPerMinute);
  }
  return text;
}

// Each part is taken from the whole span and reduced by the size of the next larger unit. Division
// and remainder both keep the sign, so -90,061 seconds splits into -1 day, -1 hour, -1 minute and
// -1 second without a separate negative case.
DurationParts SplitDuration(std::int64_t ticks) {
  DurationParts parts;
  parts.days = ticks / kTicksPerDay;
  parts.hours = static_cast<int>((ticks / kTicksPerHour) % 24);
  parts.minutes = static_cast<int>((ticks / kTicksPerMinute) % 60);
  parts.seconds = static_cast<int>((ticks / kTicksPerSecond) % 60);
  parts.milliseconds = static_cast<int>((ticks / kTicksPerMillisecond) % 1000);
  return parts;
}

std::int64_t TicksFromSeconds(double seconds) {
  // NaN fails both limit comparisons below and would reach the integer cast, which is undefined
  // for it. Infinities need no such test, since they saturate.
  if (std::isnan(seconds)) return 0;
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // 2^63 is exactly representable as a double; anything at or beyond it saturates.
  constexpr double kLimit = 9'223'372'036'854'775'808.0;
  if (ticks >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (ticks <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ticks);
}

}  // namespace platform

/*
 * Turns local ticks into decimal text and back through the platform's binary date form, and picks
 * the later of two decoded moments.
 */
#include "game/data/device_moment.h"

#include <algorithm>
#include <charconv>

#include "platform/time/date_time.h"

namespace device_moment {

std::string Encode(std::int64_t localTicks, std::int64_t utcOffsetTicks) {
  return std::to_string(platform::ToBinaryLocal(localTicks, utcOffsetTicks));
}

std::optional<std::int64_t> Decode(std::string_view text, std::int64_t utcOffsetTicks) {
  std::int64_t binary = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // from_chars stops quietly at the first non-digit, so "12x" parses as 12; comparing end with the
  // text's end rejects it. Leading spaces or "+" fail too, while "-" is accepted.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return platform::LocalTicksFromBinary(binary, utcOffsetTicks);
}

std::optional<std::int64_t> Later(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  // With both absent this returns b, itself empty.
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

}  // namespace device_moment

#pragma once
// Device moments as the store keeps them: the decimal text of a binary local date-time (the
// local-flag form of date_time.h), as "quit_time" and "last_seen_time" hold them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace device_moment {

// The text stored for the local moment `localTicks` at the offset `utcOffsetTicks`.
std::string Encode(std::int64_t localTicks, std::int64_t utcOffsetTicks);
// The local ticks of a stored text at the current offset; nothing for an empty, partly numeric or
// out-of-range text.
std::optional<std::int64_t> Decode(std::string_view text, std::int64_t utcOffsetTicks);
// The later of two moments, either of which may be absent.
std::optional<std::int64_t> Later(std::optional<std::int64_t> a, std::optional<std::int64_t> b);

}  // namespace device_moment

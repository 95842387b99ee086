#pragma once
// Names one delayed call. Null when default-constructed; a handle to a call that ran or was
// cancelled stays harmless. Ids are never reused within one DelayedCalls.

#include <cstdint>

namespace platform {

struct DelayedCallHandle {
  std::uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const DelayedCallHandle&) const = default;
};

}  // namespace platform

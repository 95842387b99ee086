#pragma once
// Names one started routine. Null when default-constructed; a handle to a routine that ended or
// was stopped stays harmless: RoutineRunner::IsRunning reports false and Stop does nothing. Ids
// are never reused within a runner.

#include <cstdint>

namespace platform {

struct RoutineHandle {
  std::uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform

#pragma once
// The lifecycle stages a status-tracked service passes through, in order. A service only moves
// forward: NOT_STARTED to STARTED while it is registered, STARTED to DESTROYED when the registry is
// torn down; nothing restarts a destroyed service.

#include <cstdint>

enum class EnumServiceStatus : std::int32_t {
  NOT_STARTED = 0,  // also the answer for unknown and untracked services
  AWAKING = 1,
  AWAKE = 2,
  STARTING = 3,
  STARTED = 4,
  DESTROYING = 5,
  DESTROYED = 6,
};

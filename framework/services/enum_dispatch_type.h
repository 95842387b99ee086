#pragma once
// Names the two kinds of dispatcher listener. EventDispatcher itself takes a bool (true = ONCE).

#include <cstdint>

enum class EnumDispatchType : std::int32_t {
  ONCE = 0,
  CONTINIOUS = 1,
};

#pragma once
// Integer grid coordinates, sizes and footprints: x is the column, y the row.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

struct DovraIntVector2 {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr DovraIntVector2() = default;
  constexpr DovraIntVector2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  constexpr bool operator==(const DovraIntVector2&) const = default;

  // "[DovraIntVector2] x {0}, y {1}"
  std::string ToString() const {
    return "[DovraIntVector2] x " + std::to_string(x) + ", y " + std::to_string(y);
  }
};

template <>
struct std::hash<DovraIntVector2> {
  std::size_t operator()(const DovraIntVector2& v) const noexcept {
    return std::hash<std::int64_t>{}((static_cast<std::int64_t>(v.x) << 32) ^ static_cast<std::uint32_t>(v.y));
  }
};

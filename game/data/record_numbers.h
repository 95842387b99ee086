#pragma once
// Number rules shared by the player's records: when a stored double counts as changed, and sums
// that saturate instead of overflowing (a signed overflow is undefined, an infinite balance could
// not be written back as JSON).

#include <cmath>
#include <cstdint>
#include <limits>

// Two doubles (or floats) count as different only when they differ by more than this.
inline constexpr double Tolerance = 1e-9;

inline bool DiffersBeyondTolerance(double a, double b) { return std::fabs(a - b) > Tolerance; }

template <class T>
struct Saturated {
  T value;
  bool saturated;  // the exact result lay outside T and was clamped to its nearest bound
};

inline Saturated<std::int32_t> SaturatingAdd(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // |b| may be close to 2^63, so clamp it before adding to stay inside 64 bits.
  const std::int64_t step = b < lo - hi ? lo - hi : (b > hi - lo ? hi - lo : b);
  const std::int64_t sum = static_cast<std::int64_t>(a) + step;
  if (sum < lo) return {static_cast<std::int32_t>(lo), true};
  if (sum > hi) return {static_cast<std::int32_t>(hi), true};
  return {static_cast<std::int32_t>(sum), false};
}

// For finite a and b: their sum, or the largest finite double of the sum's sign when it overflows.
inline Saturated<double> SaturatingSum(double a, double b) {
  const double sum = a + b;
  if (std::isfinite(sum)) return {sum, false};
  return {sum > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest(), true};
}

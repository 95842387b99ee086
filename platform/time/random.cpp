#include "platform/time/random.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>

#include <fmt/format.h>

namespace platform {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The stream selector; any odd constant, fixed so that a seed alone names the sequence.
constexpr std::uint64_t kIncrement = 0x9e3779b97f4a7c15ULL | 1ULL;
}  // namespace

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  NextUInt32();
  state_ += seed;
  NextUInt32();
}

std::uint64_t Random::EntropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint32_t Random::NextUInt32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Drawing again below this threshold keeps every value of the span equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t draw = NextUInt32();
  while (draw < threshold) draw = NextUInt32();
  return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Range(float min, float maxInclusive) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets the top draw reach the bound.
  const float unit = static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
  const float value = min + (maxInclusive - min) * unit;
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() { return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777216.0f); }

std::string Random::Identifier() {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t draw = NextUInt32();
    for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(draw >> (8 * j));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);

  // The 8-4-4-4-12 digit groups, two digits a byte.
  const auto group = [&bytes](std::ptrdiff_t from, std::ptrdiff_t to) {
    return fmt::join(bytes.begin() + from, bytes.begin() + to, "");
  };
  return fmt::format("{:02x}-{:02x}-{:02x}-{:02x}-{:02x}", group(0, 4), group(4, 6), group(6, 8), group(8, 10),
                     group(10, 16));
}

}  // namespace platform

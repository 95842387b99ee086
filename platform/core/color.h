#pragma once
// Colours as four floats in [0, 1], and the 32-bit form (one byte a channel) used for widgets.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct Color32;

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t);
  Color32 ToColor32() const;
};

struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr bool operator==(const Color32&) const = default;
  Color ToColor() const;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is required); nothing for anything else.
std::optional<Color32> ParseHtmlColor(std::string_view text);

}  // namespace platform

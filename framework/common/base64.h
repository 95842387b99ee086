#pragma once
// Base64: the standard alphabet with "=" padding, on one line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  // Nothing for text that is not Base64: a character outside the alphabet, a length that is not a
  // multiple of 4, or padding anywhere but at the end. White space is skipped.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

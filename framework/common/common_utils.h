#pragma once
// CommonUtils: enumerations to and from their names (see EnumNames for how a type gives them).

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "framework/common/enum_names.h"

class CommonUtils {
 public:
  // The enumerator's name, lower-cased when asked; a value without a name gives its number.
  template <NamedEnum E>
  static std::string EnumToString(E i_enum, bool i_toLower = false) {
    std::string_view name = EnumName(i_enum);
    std::string text = name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(i_enum)) : std::string(name);
    if (i_toLower) {
      for (char& c : text) c = AsciiLower(c);
    }
    return text;
  }

  // The enumerator of E named `i_strValue`, ignoring case. Throws std::invalid_argument for an
  // unknown name.
  template <NamedEnum E>
  static E ParseEnum(std::string_view i_strValue) {
    for (const auto& [value, name] : EnumNames<E>::entries) {
      if (EqualsIgnoreCase(name, i_strValue)) return value;
    }
    throw std::invalid_argument(fmt::format("ParseEnum: no enumerator named '{}'", i_strValue));
  }

  static constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
  }
};

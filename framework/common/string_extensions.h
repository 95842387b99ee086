#pragma once
// StringExtensions: composite formatting — "{0}"-style placeholders filled with the default text
// of each argument — and that default text itself.
//
// Placeholders: "{index[,alignment][:format]}"; "{{" and "}}" stand for braces. A positive
// alignment pads on the left to that width, a negative one on the right. Formats apply to numbers
// (text and booleans ignore them):
//   D[n]  whole numbers with at least n digits          X[n] / x[n]  hexadecimal, at least n digits
//   F[n]  n decimals (2 when absent)                     N[n]  like F, with "," between thousands
//   0..0 / 0..0.0..0  at least as many integer digits as zeros before the point, exactly as many
//                     decimals as zeros after it ("00", "0.00")
// Rounding is half away from zero, on the value's first 15 significant digits (7 for a float).
// An index without an argument, an unclosed brace, or a format outside this list throws
// FormatError.
//
// Default text: whole numbers in decimal; a double with up to 15 significant digits and a float
// with up to 7, in fixed notation for exponents from -5 to the digit count and "1E+15"/"1E-05"
// style otherwise; "NaN", "Infinity", "-Infinity"; booleans "True"/"False"; text as it is; an
// empty optional or a null pointer as ""; an enumeration by its name when it has EnumNames, else
// by its number; a type with a ToString() member through it.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "framework/common/enum_names.h"

class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One argument of a composite format, reduced to what the formats need.
struct FormatArgument {
  enum class Kind { Text, Signed, Unsigned, Double, Single };
  Kind kind = Kind::Text;
  std::string text;
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
  double doubleValue = 0.0;
  int byteWidth = 8;  // of a whole number, for the hexadecimal form of negatives
};

class StringExtensions {
 public:
  template <typename... Args>
  static std::string Fmt(std::string_view formatString, const Args&... args) {
    const FormatArgument arguments[] = {MakeArgument(args)..., FormatArgument{}};
    return FormatComposite(formatString, std::span(arguments, sizeof...(Args)));
  }

  static std::string FormatComposite(std::string_view formatString, std::span<const FormatArgument> args);

  // ---- default text
  static std::string ToText(double value);
  static std::string ToText(float value);
  static std::string ToText(long double value) { return ToText(static_cast<double>(value)); }
  static std::string ToText(bool value) { return value ? "True" : "False"; }
  static std::string ToText(char value) { return std::string(1, value); }
  static std::string ToText(std::string_view value) { return std::string(value); }
  static std::string ToText(const std::string& value) { return value; }
  static std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }
  static std::string ToText(std::nullptr_t) { return {}; }

  template <typename T>
    requires(std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
  static std::string ToText(T value) {
    return std::to_string(value);
  }
  template <NamedEnum E>
  static std::string ToText(E value) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
  }
  template <typename E>
    requires(std::is_enum_v<E> && !NamedEnum<E>)
  static std::string ToText(E value) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
  }
  template <typename T>
  static std::string ToText(const std::optional<T>& value) {
    return value ? ToText(*value) : std::string();
  }
  template <typename T>
    requires requires(const T& t) {
      { t.ToString() } -> std::convertible_to<std::string>;
    }
  static std::string ToText(const T& value) {
    return value.ToString();
  }

  // The number's digits for a format: see the header comment.
  static std::string FormatNumber(const FormatArgument& number, std::string_view format);

 private:
  template <typename T>
  static FormatArgument MakeArgument(const T& value) {
    FormatArgument a;
    if constexpr (std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) {
      a.byteWidth = static_cast<int>(sizeof(T));
      if constexpr (std::is_signed_v<T>) {
        a.kind = FormatArgument::Kind::Signed;
        a.signedValue = value;
      } else {
        a.kind = FormatArgument::Kind::Unsigned;
        a.unsignedValue = value;
      }
    } else if constexpr (std::same_as<T, float>) {
      a.kind = FormatArgument::Kind::Single;
      a.doubleValue = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      a.kind = FormatArgument::Kind::Double;
      a.doubleValue = static_cast<double>(value);
    }
    a.text = ToText(value);
    return a;
  }
};

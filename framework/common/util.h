#pragma once
// Util: the short number format of every amount on screen and the small number patterns the
// screens' texts are built from. Pure functions of their arguments; no state.
//
// Number texts use the invariant form: "." before the decimals, "-" for negatives, no grouping.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Util {
 public:
  // Suffixes for each further factor of 1000, in order. "b" stands both for 10^9 and for 10^18.
  static constexpr std::array<std::string_view, 12> naming{"k", "m", "b",  "t",  "a",  "b",
                                                           "c", "d", "aa", "bb", "cc", "dd"};

  // Scales `val` below 1000 and returns the suffix that goes with the scale:
  // - below 1000 (negatives included) `newVal` is `val` rounded to single precision and the
  //   suffix is empty;
  // - otherwise `val` is divided by 1000 once per suffix taken while it is still at least 1000;
  //   past the twelfth suffix it is divided no more, so 10^39 gives (1000, "dd").
  // Infinity gives (infinity, "dd") and NaN (NaN, ""), so a damaged balance still formats.
  static std::string_view GetFormattedValue(double val, double& newVal);

  // The custom pattern "#.##" (maxDecimals 2) or "#.#" (maxDecimals 1): at most that many
  // decimals, rounded half away from zero, trailing zeros dropped, no zero before the point, and
  // nothing at all for a value that rounds to zero ("" for 0, ".5" for 0.5, "12" for 12.00).
  // Rounding works on the value's first `significantDigits` digits (15 for a double, 7 for a
  // float), as the number printer of the platform's class library does, so 1.005 gives "1.01".
  // NaN and infinities give "NaN", "Infinity" and "-Infinity".
  static std::string FormatOptionalDecimals(double value, int maxDecimals, int significantDigits = 15);

  // The patterns "00" and "D2" of whole numbers: at least two digits, "-" before negatives
  // ("05", "123", "-05").
  static std::string FormatAtLeastTwoDigits(std::int64_t value);

  // `value` as a float the way the platform's class library narrows: finite values outside the
  // float range become infinities instead of undefined behaviour.
  static float ToSinglePrecision(double value);
};

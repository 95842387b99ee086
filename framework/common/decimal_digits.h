#pragma once
// DecimalDigits: a finite number as its decimal digits, value = ±0.d1d2d3... × 10^pointPos (the
// first `pointPos` digits stand before the decimal point), and the one rounding every number text
// of the game goes through: half away from zero on those digits. Working on the printed digits,
// not on the binary value, is what makes 1.005 (printed with 15 significant digits) round to 1.01.

#include <cstdint>
#include <string>

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int pointPos = 0;

  // The value's first `significant` digits (at least 1), trailing zeros dropped. Finite values only.
  static DecimalDigits FromFloating(double value, int significant);
  static DecimalDigits FromWhole(bool negative, std::uint64_t magnitude);

  // Keeps the digits down to 10^-decimals, rounding half away from zero; a value below half of
  // the last kept place loses every digit (the sign stays: callers decide how zero reads).
  void RoundTo(int decimals);

  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
  // The digit standing for 10^(pointPos - 1 - index): '0' outside the kept digits.
  char DigitAt(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  }
};

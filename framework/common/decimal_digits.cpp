/*
 * Holds numbers as decimal characters plus a point position, so rounding is a carry through text.
 * Both builders drop trailing zeros and let pointPos keep the scale; RoundTo edits in place and
 * can leave zeros behind.
 */
#include "framework/common/decimal_digits.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

DecimalDigits DecimalDigits::FromFloating(double value, int significant) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (value == 0.0) return d;
  if (significant < 1) significant = 1;
  const std::string sci = fmt::format("{:.{}e}", std::fabs(value), significant - 1);  // "d.ddde±XX"
  const std::size_t e = sci.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (sci[i] != '.') d.digits.push_back(sci[i]);
  }
  // Scientific form has one digit before the point, hence the + 1: 123.45 prints as 1.2345e+02 and
  // gets pointPos 3.
  d.pointPos = std::atoi(sci.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

DecimalDigits DecimalDigits::FromWhole(bool negative, std::uint64_t magnitude) {
  DecimalDigits d;
  d.negative = negative;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  d.pointPos = static_cast<int>(d.digits.size());
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

void DecimalDigits::RoundTo(int decimals) {
  const int keep = pointPos + decimals;  // digits that stay
  // Zero must pass: 0.6 to 0 decimals keeps no digit, yet its 6 still rounds up to 1.
  if (keep < 0) {
    digits.clear();
    return;
  }
  if (keep >= static_cast<int>(digits.size())) return;
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++digits[static_cast<std::size_t>(i)];
  } else {
    // Every kept digit was 9: 9.99 to one decimal becomes "100" with pointPos 2, which is 10.0.
    digits.insert(digits.begin(), '1');
    ++pointPos;
  }
}

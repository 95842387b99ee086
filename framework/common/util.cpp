#include "framework/common/util.h"

#include <fmt/format.h>

#include "framework/common/decimal_digits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

std::string_view Util::GetFormattedValue(double val, double& newVal) {
  if (val < 1000) {
    newVal = ToSinglePrecision(val);
    return {};
  }
  std::string_view suffix;
  std::size_t next = 0;
  while (val >= 1000 && next < naming.size()) {
    suffix = naming[next++];
    val /= 1000;
  }
  newVal = val;
  return suffix;
}

std::string Util::FormatOptionalDecimals(double value, int maxDecimals, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return {};
  if (maxDecimals < 0) maxDecimals = 0;
  if (significantDigits < 1) significantDigits = 1;

  DecimalDigits d = DecimalDigits::FromFloating(value, significantDigits);
  d.RoundTo(maxDecimals);
  std::string integerPart;
  for (int p = 0; p < d.pointPos; ++p) integerPart += d.DigitAt(p);
  std::string fraction;
  for (int k = 0; k < maxDecimals; ++k) fraction += d.DigitAt(d.pointPos + k);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // Rounding can leave only zeros before the point ("0" from 0.004 with no decimals).
  if (integerPart.find_first_not_of('0') == std::string::npos) integerPart.clear();
  if (integerPart.empty() && fraction.empty()) return {};

  std::string text = value < 0 ? "-" : "";
  text += integerPart;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string Util::FormatAtLeastTwoDigits(std::int64_t value) {
  // Through the unsigned magnitude so the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return fmt::format("{}{:02}", value < 0 ? "-" : "", magnitude);
}

float Util::ToSinglePrecision(double value) {
  // Narrowing a finite double outside the float range is undefined in C++. Round as IEEE does:
  // up to half a float step (2^103) above the largest float still gives it; beyond, infinity.
  constexpr double largest = std::numeric_limits<float>::max();
  constexpr double roundsToInfinity = largest + 0x1p103;
  if (std::fabs(value) > largest && std::isfinite(value)) {
    const float magnitude = std::fabs(value) < roundsToInfinity ? std::numeric_limits<float>::max()
                                                                : std::numeric_limits<float>::infinity();
    return value < 0 ? -magnitude : magnitude;
  }
  return static_cast<float>(value);
}

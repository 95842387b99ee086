#include "framework/common/util.h"

#include <fmt/format.h>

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

  // "d.ddd…e±XX": the value's leading digits and the power of ten of the first one.
  const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), significantDigits - 1);
  const std::size_t ePos = scientific.find('e');
  std::string digits(1, scientific[0]);
  if (ePos > 2) digits.append(scientific, 2, ePos - 2);
  int exponent = std::atoi(scientific.c_str() + ePos + 1);

  // Keep the digits down to 10^-maxDecimals; the first dropped one decides the rounding.
  const int keep = exponent + 1 + maxDecimals;
  if (keep < 0) return {};
  if (keep < static_cast<int>(digits.size())) {
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
      int i = static_cast<int>(digits.size()) - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
      }
    }
  }

  // digits[p] stands for 10^(exponent - p).
  auto digitAt = [&](int p) {
    return p >= 0 && p < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(p)] : '0';
  };
  std::string integerPart;
  for (int p = 0; p <= exponent; ++p) integerPart += digitAt(p);
  std::string fraction;
  for (int k = 1; k <= maxDecimals; ++k) fraction += digitAt(exponent + k);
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

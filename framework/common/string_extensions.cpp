/*
 * Turns numbers into text and fills "{0}"-style placeholders. FormatComposite scans the format
 * string once and hands each placeholder's argument to FormatNumber, which picks a writer by the
 * format's first character. Decimal formats go through ToDecimal and WriteFixed, hexadecimal works
 * on the raw bits, and default text comes ready-made in the argument or from ToText through
 * WriteGeneral. Errors leave as FormatError, so no partial text is returned.
 */
#include "framework/common/string_extensions.h"

#include <cmath>
#include <cstdlib>

#include "framework/common/decimal_digits.h"

namespace {

using Decimal = DecimalDigits;

Decimal ToDecimal(const FormatArgument& a) {
  switch (a.kind) {
    case FormatArgument::Kind::Signed: {
      // Negating after the cast to unsigned is defined even for the smallest int64, whose
      // magnitude does not fit in a signed value.
      auto magnitude = a.signedValue < 0 ? 0 - static_cast<std::uint64_t>(a.signedValue)
                                         : static_cast<std::uint64_t>(a.signedValue);
      return Decimal::FromWhole(a.signedValue < 0, magnitude);
    }
    case FormatArgument::Kind::Unsigned: return Decimal::FromWhole(false, a.unsignedValue);
    case FormatArgument::Kind::Single: return Decimal::FromFloating(a.doubleValue, 7);
    case FormatArgument::Kind::Double: return Decimal::FromFloating(a.doubleValue, 15);
    case FormatArgument::Kind::Text: break;
  }
  return {};
}

// Rounds half away from zero to `decimals` places and writes it out: the integer digits (at least
// `minInteger`, zero-padded), and exactly `decimals` fraction digits. `group` puts "," between
// thousands. A value that rounds to zero loses its sign.
std::string WriteFixed(Decimal d, int decimals, int minInteger, bool group) {
  d.RoundTo(decimals);
  // Tested after rounding, so -0.004 with two decimals gives "0.00" and not "-0.00".
  const bool zero = d.IsZero();

  std::string integer;
  std::string fraction;
  // pointPos is the number of digits before the decimal point and may be zero or negative. Both
  // loops can ask for positions outside the stored digits and rely on DigitAt giving '0' there:
  // 0.05 with digits "5" and pointPos -1 reads positions -1 and 0 for the fraction "05".
  for (int i = 0; i < d.pointPos; ++i) integer.push_back(d.DigitAt(i));
  for (int i = d.pointPos; i < d.pointPos + decimals; ++i) fraction.push_back(d.DigitAt(i));
  std::size_t firstNonZero = integer.find_first_not_of('0');
  // Leading zeros are dropped first so that minInteger alone decides the padding; a value below
  // one has an empty integer part until then.
  integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  if (static_cast<int>(integer.size()) < minInteger) {
    integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
  }
  if (group) {
    // Working from the right keeps the positions still to come valid: "1234567" becomes "1234,567"
    // at 4, then "1,234,567" at 1.
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<std::size_t>(i), ",");
  }
  std::string out = (d.negative && !zero) ? "-" : "";
  out += integer;
  if (decimals > 0) out += "." + fraction;
  return out;
}

// Default text: up to the digit count significant digits, fixed for exponents -5 < e < count.
std::string WriteGeneral(const Decimal& d, int significant) {
  if (d.digits.empty()) return "0";
  // The digits are read as 0.digits times ten to pointPos, so the exponent of the first digit is
  // one less: "15" with pointPos 1 is 1.5, exponent 0.
  int exponent = d.pointPos - 1;
  std::string out = d.negative ? "-" : "";
  if (exponent > -5 && exponent < significant) {
    // For 0.00012 the digits are "12" and pointPos is -3, which gives "0." + "000" + "12".
    if (d.pointPos <= 0) {
      out += "0." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    } else if (d.pointPos >= static_cast<int>(d.digits.size())) {
      // The point lies at or after the last stored digit, so zeros fill the gap: "12" with
      // pointPos 4 gives "1200".
      out += d.digits + std::string(static_cast<std::size_t>(d.pointPos) - d.digits.size(), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(d.pointPos)) + "." +
             d.digits.substr(static_cast<std::size_t>(d.pointPos));
    }
    return out;
  }
  // Scientific form puts one digit before the point: a float of 1.5e10 has exponent 10, beyond its
  // 7 digits, and gives "1.5E+10".
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

bool IsWhole(const FormatArgument& a) {
  return a.kind == FormatArgument::Kind::Signed || a.kind == FormatArgument::Kind::Unsigned;
}

// The precision digits after a standard format letter; `fallback` when there are none.
int Precision(std::string_view format, int fallback) {
  if (format.size() == 1) return fallback;
  int n = 0;
  for (char c : format.substr(1)) {
    // The size test runs before the next digit is added, so a precision up to 999 passes and n
    // stays far from overflow.
    if (c < '0' || c > '9' || n > 99) throw FormatError(fmt::format("Fmt: bad format '{}'", format));
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string StringExtensions::ToText(double value) {
  // NaN and the infinities have no decimal digits, so they must be turned away before
  // FromFloating.
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = Decimal::FromFloating(value, 15);
  if (d.digits.empty()) return "0";  // also for -0
  return WriteGeneral(d, 15);
}

std::string StringExtensions::ToText(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal d = Decimal::FromFloating(value, 7);
  if (d.digits.empty()) return "0";
  return WriteGeneral(d, 7);
}

std::string StringExtensions::FormatNumber(const FormatArgument& number, std::string_view format) {
  // MakeArgument has already put the default text here. Enumerations, booleans and single chars
  // arrive as Text too, so any format given for them is ignored.
  if (number.kind == FormatArgument::Kind::Text || format.empty()) return number.text;
  bool floating = !IsWhole(number);
  // This comes before the format is examined, so a non-finite value gives its name even with a
  // format that would otherwise throw.
  if (floating && !std::isfinite(number.doubleValue)) return NonFinite(number.doubleValue);

  char letter = format[0];
  if (letter == '0') {
    // The zeros before the first point set the minimum integer digits and those after it the
    // decimals: 7.25 with "000.0" gives "007.3". A second point lands in fractionZeros and is
    // rejected.
    std::size_t point = format.find('.');
    std::string_view integerZeros = format.substr(0, point);
    std::string_view fractionZeros = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    if (integerZeros.find_first_not_of('0') != std::string_view::npos ||
        fractionZeros.find_first_not_of('0') != std::string_view::npos) {
      throw FormatError(fmt::format("Fmt: unsupported format '{}'", format));
    }
    return WriteFixed(ToDecimal(number), static_cast<int>(fractionZeros.size()), static_cast<int>(integerZeros.size()),
                      false);
  }
  switch (letter) {
    case 'F':
    case 'f': return WriteFixed(ToDecimal(number), Precision(format, 2), 1, false);
    case 'N':
    case 'n': return WriteFixed(ToDecimal(number), Precision(format, 2), 1, true);
    case 'D':
    case 'd': {
      if (floating) throw FormatError(fmt::format("Fmt: format '{}' needs a whole number", format));
      // The precision is a minimum digit count here, not a number of decimals. The sign is added
      // after padding, so -7 with "D3" gives "-007".
      return WriteFixed(ToDecimal(number), 0, Precision(format, 1), false);
    }
    case 'X':
    case 'x': {
      if (floating) throw FormatError(fmt::format("Fmt: format '{}' needs a whole number", format));
      // The cast sign-extends to 64 bits, and the mask below cuts back to the argument's width: a
      // 16-bit -2 ends as FFFE. Eight-byte values skip the mask, because shifting by 64 is
      // undefined.
      std::uint64_t bits = number.kind == FormatArgument::Kind::Signed ? static_cast<std::uint64_t>(number.signedValue)
                                                                        : number.unsignedValue;
      // Negatives show their two's complement in the argument's own width, as -1 of 32 bits gives
      // FFFFFFFF.
      if (number.byteWidth < 8) bits &= (std::uint64_t{1} << (8 * number.byteWidth)) - 1;
      std::string hex = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
      auto width = static_cast<std::size_t>(Precision(format, 1));
      if (hex.size() < width) hex.insert(0, width - hex.size(), '0');
      return hex;
    }
    default: break;
  }
  throw FormatError(fmt::format("Fmt: unsupported format '{}'", format));
}

std::string StringExtensions::FormatComposite(std::string_view formatString, std::span<const FormatArgument> args) {
  std::string out;
  out.reserve(formatString.size() + 16 * args.size());
  std::size_t i = 0;
  while (i < formatString.size()) {
    char c = formatString[i];
    // Outside a placeholder a closing brace is legal only when doubled.
    if (c == '}') {
      if (i + 1 < formatString.size() && formatString[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      throw FormatError(fmt::format("Fmt: stray '}}' at {} in \"{}\"", i, formatString));
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < formatString.size() && formatString[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // The placeholder ends at the first closing brace, so a format cannot contain one. In
    // "{0:F1}}}" the remaining "}}" is then read as a literal brace.
    std::size_t close = formatString.find('}', i);
    if (close == std::string_view::npos) throw FormatError(fmt::format("Fmt: unclosed '{{' in \"{}\"", formatString));
    std::string_view item = formatString.substr(i + 1, close - i - 1);
    // The colon is split off before the comma, so a comma inside the format is not taken for an
    // alignment.
    std::size_t colon = item.find(':');
    std::string_view format = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    std::string_view head = item.substr(0, colon);
    std::size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    std::string_view alignText = comma == std::string_view::npos ? std::string_view() : head.substr(comma + 1);

    auto parseInt = [&](std::string_view t, bool allowSign) {
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      bool negative = allowSign && !t.empty() && t.front() == '-';
      if (negative) t.remove_prefix(1);
      // Six digits at most keep n within int and limit the padding an alignment can ask for to
      // 999999.
      if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string_view::npos) {
        throw FormatError(fmt::format("Fmt: bad placeholder '{{{}}}' in \"{}\"", item, formatString));
      }
      int n = 0;
      for (char d : t) n = n * 10 + (d - '0');
      return negative ? -n : n;
    };
    int index = parseInt(indexText, false);
    // parseInt refuses a sign for the index, so only the upper bound needs checking.
    if (index >= static_cast<int>(args.size())) {
      throw FormatError(fmt::format("Fmt: placeholder {{{}}} but {} argument(s) in \"{}\"", index, args.size(),
                                    formatString));
    }
    int alignment = alignText.empty() ? 0 : parseInt(alignText, true);

    std::string text = FormatNumber(args[static_cast<std::size_t>(index)], format);
    // The width counts bytes, not visible characters, and longer text is never cut. For 42,
    // "{0,5}" gives three spaces and then "42", while "{0,-5}" puts the spaces after it.
    auto width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width) {
      if (alignment > 0) {
        text.insert(0, width - text.size(), ' ');
      } else {
        text.append(width - text.size(), ' ');
      }
    }
    out += text;
    i = close + 1;
  }
  return out;
}

#include "framework/binding/data_value.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/common/util.h"

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails the raw name is used, so the caller gets a name either way.
  std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
  std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler allocates with malloc
  return name;
}

namespace {

// ---- number text ------------------------------------------------------------------------------

// The shortest text that reads back as `value`, in fixed form unless the point would sit more
// than max(digits, precision) places to the right of the first digit or more than three zeros
// to its left, as the platform's class library prints numbers (1E+15, 100000000000000, 1E-05).
template <class F>
std::string NumberText(F value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Takes in negative zero as well, which prints without its sign.
  if (value == 0) return "0";
  char buffer[64];
  // Without a precision argument to_chars writes the fewest digits that read back as the same
  // value. They are split from the exponent below and laid out anew. The sign is left off here and
  // put back when `text` is started.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t ePos = scientific.find('e');
  std::string digits(1, scientific[0]);
  // One digit comes without a point: in "1e+15" the e is at index 1, in "1.5e+00" at index 3.
  if (ePos > 2) digits.append(scientific.substr(2, ePos - 2));
  int exponent = 0;
  // from_chars reads a minus but no plus, so a plus is stepped over.
  std::from_chars(scientific.data() + ePos + (scientific[ePos + 1] == '+' ? 2 : 1),
                  scientific.data() + scientific.size(), exponent);
  const int count = static_cast<int>(digits.size());
  const int pointPos = exponent + 1;  // digits before the point

  std::string text = value < 0 ? "-" : "";
  // As a double, 1e15 has one digit and pointPos 16, above max(1, 15), and prints as 1E+15, while
  // 1e14 has pointPos 15 and is written out. At the small end 0.0001 has pointPos -3 and stays
  // fixed; 0.00001 has -4 and becomes 1E-05.
  if (pointPos > std::max(count, precision) || pointPos < -3) {
    text += digits[0];
    if (count > 1) text += "." + digits.substr(1);
    text += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else if (pointPos <= 0) {
    // 0.05 has the digit 5 and pointPos -1, so one zero goes between the point and the 5.
    text += "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
  } else if (pointPos >= count) {
    // 1200 has the digits 12 and pointPos 4, so two zeros fill it up. In the last branch 12.5 has
    // the digits 125 and pointPos 2, and the point goes after the 12.
    text += digits + std::string(static_cast<std::size_t>(pointPos - count), '0');
  } else {
    text +=
        digits.substr(0, static_cast<std::size_t>(pointPos)) + "." + digits.substr(static_cast<std::size_t>(pointPos));
  }
  return text;
}

// ---- parsing ----------------------------------------------------------------------------------

std::string_view Trim(std::string_view text) {
  constexpr std::string_view spaces = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(spaces);
  // Blank text ends here, because the length below is computed from a real first position.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds ASCII letters only, so the result does not depend on the locale.
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

[[noreturn]] void ThrowFormat(std::string_view text) {
  throw ValueFormatError(fmt::format("The input string '{}' was not in a correct format.", text));
}

[[noreturn]] void ThrowOverflow(std::string_view target) {
  throw ValueOverflowError(fmt::format("Value was either too large or too small for an {}.", target));
}

// Reads an optional sign and decimal digits, with blanks allowed around them. "1.5" and "1e3" are
// format errors here, although ParseFraction reads both. The range checked is that of 64 bits;
// ToWhole narrows it further, and `target` serves only the overflow message.
std::int64_t ParseWhole(std::string_view original, std::string_view target) {
  std::string_view text = Trim(original);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) ThrowFormat(original);
  // Parse the magnitude unsigned so the most negative value fits.
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // A negative number may reach one further: -9223372036854775808 has the magnitude limit + 1.
  if (ec == std::errc::result_out_of_range || magnitude > limit + (negative ? 1 : 0)) ThrowOverflow(target);
  if (ec != std::errc() || end != text.data() + text.size()) ThrowFormat(original);
  // Negating while still unsigned wraps around, where negating the signed value would overflow for
  // the lowest number.
  return negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Digits with an optional point and exponent, or a name of infinity or NaN; a sign may lead.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  // Moves the index past a run of digits and returns how many there were.
  auto digitsFrom = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaDigits = digitsFrom(i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += digitsFrom(i);
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digitsFrom(i) == 0) return false;
  }
  return i == text.size();
}

// For a valid unsigned decimal number out of the floating-point range: whether it is too large
// (rather than too small). Out of range, the power of ten of its first significant digit is far
// from 0, so its sign decides.
bool IsHuge(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view written = text.substr(e + 1);
    const bool negativeExponent = !written.empty() && written[0] == '-';
    if (!written.empty() && (written[0] == '+' || written[0] == '-')) written.remove_prefix(1);
    const auto [end, ec] = std::from_chars(written.data(), written.data() + written.size(), exponent);
    // An exponent too long for long long settles the matter by its sign alone.
    if (ec == std::errc::result_out_of_range) return !negativeExponent;
    if (negativeExponent) exponent = -exponent;
  }
  // A mantissa without a point is treated as if the point stood after its last digit.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  // Digits before the point from the first significant one, or minus the zeros after the point.
  const long long position =
      first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
  // "123.4e400" has position 3 and gives 403, so it is huge. "0.001e-400" has its point at 1 and
  // its first significant digit at 4, so position is -2 and the sum -402: too small.
  return position + exponent > 0;
}

// Reads the text straight into F, so a text meant for a float is rounded once and not first to a
// double. Infinity may carry a sign; "nan" is accepted only without one.
template <class F>
F ParseFraction(std::string_view original) {
  std::string_view text = Trim(original);
  std::string_view unsignedText = text;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) unsignedText.remove_prefix(1);
  if (EqualsIgnoringCase(unsignedText, "infinity")) {
    return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  }
  if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<F>::quiet_NaN();
  // Keeps out forms that from_chars would take by itself, such as "inf", and text after the
  // number. It also refuses empty text, which the look at text[0] below relies on.
  if (!IsDecimalNumber(text)) ThrowFormat(original);
  // from_chars takes no leading '+'.
  if (text[0] == '+') text.remove_prefix(1);
  F value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as infinity and too small as zero, as the class library's parser does.
    const bool negativeValue = text[0] == '-';
    // from_chars leaves `value` untouched when out of range, so the result is made here: "1e999"
    // gives infinity and "-1e-999" negative zero.
    const F magnitude = IsHuge(negativeValue ? text.substr(1) : text) ? std::numeric_limits<F>::infinity() : F{0};
    return negativeValue ? -magnitude : magnitude;
  }
  if (ec != std::errc() || end != text.data() + text.size()) ThrowFormat(original);
  return value;
}

// A fraction as a whole number of `bits` bits: the nearest, halves to the even neighbour.
std::int64_t RoundToWhole(double value, int bits, std::string_view target) {
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  const double bound = std::ldexp(1.0, bits - 1);
  // The upper bound is exclusive. For 32 bits 2147483647.4 rounds to 2147483647 and passes, while
  // 2147483647.5 rounds to 2147483648 and overflows. Writing the test negated also catches NaN,
  // for which both comparisons are false.
  if (!(rounded >= -bound && rounded < bound)) ThrowOverflow(target);
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

// ---- DataValue --------------------------------------------------------------------------------

const DataRecord* DataValue::Record() const {
  // Gives null for every other kind, so a caller that has not checked the kind must test the
  // result.
  const auto* record = std::get_if<std::shared_ptr<const DataRecord>>(&data_);
  return record != nullptr ? record->get() : nullptr;
}

std::string DataValue::TypeName() const {
  switch (GetKind()) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return DataTypeName<bool>();
    case Kind::Int32:
      return DataTypeName<std::int32_t>();
    case Kind::Int64:
      return DataTypeName<std::int64_t>();
    case Kind::Float:
      return DataTypeName<float>();
    case Kind::Double:
      return DataTypeName<double>();
    case Kind::String:
      return DataTypeName<std::string>();
    case Kind::Sprite:
      return DataTypeName<platform::SpriteRef>();
    case Kind::Color:
      return DataTypeName<platform::Color32>();
    case Kind::Record:
      // Dereferences the record, so a value of this kind must hold one.
      return Record()->TypeName();
  }
  return "null";
}

bool operator==(const DataValue& a, const DataValue& b) {
  // Nothing is converted for the comparison: an Int32 5 and an Int64 5 differ, and setting one
  // over the other in a node is announced as a change.
  if (a.data_.index() != b.data_.index()) return false;
  switch (a.GetKind()) {
    case DataValue::Kind::Null:
      return true;
    case DataValue::Kind::Float: {
      const float x = std::get<float>(a.data_);
      const float y = std::get<float>(b.data_);
      // NaN counts as equal to NaN, or storing it again in a node would call the listeners every
      // time.
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case DataValue::Kind::Double: {
      const double x = std::get<double>(a.data_);
      const double y = std::get<double>(b.data_);
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case DataValue::Kind::Record: {
      const DataRecord* x = a.Record();
      const DataRecord* y = b.Record();
      // The same object is equal at once. Otherwise the types are compared first, so
      // EqualsSameType is only called for two records of one type.
      return x == y || (x->Type() == y->Type() && x->EqualsSameType(*y));
    }
    default:
      // Flags, whole numbers, texts, colours by value; sprites by the shared pointer's identity.
      return a.data_ == b.data_;
  }
}

void DataValue::ThrowInvalidCast(const std::string& target) const {
  throw InvalidCastError(fmt::format("Invalid cast from '{}' to '{}'.", TypeName(), target));
}

bool DataValue::ToBool() const {
  switch (GetKind()) {
    case Kind::Null:
      return false;
    case Kind::Bool:
      return std::get<bool>(data_);
    case Kind::Int32:
      return std::get<std::int32_t>(data_) != 0;
    case Kind::Int64:
      return std::get<std::int64_t>(data_) != 0;
    case Kind::Float:
      // NaN converts to true, since it differs from 0.
      return std::get<float>(data_) != 0;
    case Kind::Double:
      return std::get<double>(data_) != 0;
    case Kind::String: {
      const std::string& text = std::get<std::string>(data_);
      // Only the words true and false are read, in any case and with blanks around them. The text
      // "1" is a format error, although the number 1 converts to true.
      const std::string_view trimmed = Trim(text);
      if (EqualsIgnoringCase(trimmed, "true")) return true;
      if (EqualsIgnoringCase(trimmed, "false")) return false;
      throw ValueFormatError(fmt::format("String '{}' was not recognized as a valid Boolean.", text));
    }
    case Kind::Record:
      // A record without an Integral value leaves the switch and is refused like a sprite or a
      // colour.
      if (const auto n = Record()->Integral()) return *n != 0;
      break;
    default:
      break;
  }
  ThrowInvalidCast(DataTypeName<bool>());
}

// `bits` is the width of the result and `target` its name in errors. Branches that return at once
// fit in 32 bits or were checked by RoundToWhole; those that set `value` go on to the range test
// at the end.
std::int64_t DataValue::ToWhole(int bits, const std::string& target) const {
  std::int64_t value = 0;
  switch (GetKind()) {
    case Kind::Null:
      return 0;
    case Kind::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Kind::Int32:
      return std::get<std::int32_t>(data_);
    case Kind::Int64:
      value = std::get<std::int64_t>(data_);
      break;
    case Kind::Float:
      return RoundToWhole(std::get<float>(data_), bits, target);
    case Kind::Double:
      return RoundToWhole(std::get<double>(data_), bits, target);
    case Kind::String:
      value = ParseWhole(std::get<std::string>(data_), target);
      break;
    case Kind::Record: {
      const auto n = Record()->Integral();
      if (!n) ThrowInvalidCast(target);
      value = *n;
      break;
    }
    default:
      ThrowInvalidCast(target);
  }
  // The test for 64 comes first because every value fits then, and the negated shift by 63 would
  // overflow. For 32 bits the range is -2147483648 to 2147483647.
  if (bits < 64 && (value < -(std::int64_t{1} << (bits - 1)) || value >= (std::int64_t{1} << (bits - 1)))) {
    ThrowOverflow(target);
  }
  return value;
}

std::int64_t DataValue::ToInt64() const { return ToWhole(64, DataTypeName<std::int64_t>()); }

// The cast loses nothing, as ToWhole has already checked the range for 32 bits.
std::int32_t DataValue::ToInt32() const { return static_cast<std::int32_t>(ToWhole(32, DataTypeName<std::int32_t>())); }

double DataValue::ToDouble() const {
  switch (GetKind()) {
    case Kind::Float:
      return std::get<float>(data_);
    case Kind::Double:
      return std::get<double>(data_);
    case Kind::String:
      return ParseFraction<double>(std::get<std::string>(data_));
    case Kind::Sprite:
    case Kind::Color:
      ThrowInvalidCast(DataTypeName<double>());
    case Kind::Record:
      // Checked before the fallback so that the error names double; ToInt64 would name its own
      // type.
      if (!Record()->Integral()) ThrowInvalidCast(DataTypeName<double>());
      break;
    default:
      break;
  }
  // Null arrives here as 0 and a flag as 0 or 1. Whole numbers beyond 2^53 may be rounded:
  // 9007199254740993 becomes 9007199254740992.
  return static_cast<double>(ToInt64());
}

float DataValue::ToFloat() const {
  switch (GetKind()) {
    case Kind::Float:
      return std::get<float>(data_);
    case Kind::Double:
      return Util::ToSinglePrecision(std::get<double>(data_));
    case Kind::String:
      return ParseFraction<float>(std::get<std::string>(data_));
    case Kind::Sprite:
    case Kind::Color:
      ThrowInvalidCast(DataTypeName<float>());
    case Kind::Record:
      if (!Record()->Integral()) ThrowInvalidCast(DataTypeName<float>());
      break;
    default:
      break;
  }
  // Exact up to 2^24; above that 16777217, for example, becomes 16777216.
  return static_cast<float>(ToInt64());
}

std::string DataValue::ToText() const {
  switch (GetKind()) {
    case Kind::Null:
      return {};
    case Kind::Bool:
      return std::get<bool>(data_) ? "True" : "False";
    case Kind::Int32:
      return std::to_string(std::get<std::int32_t>(data_));
    case Kind::Int64:
      return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Float:
      // The precision decides how long fixed form lasts: 1e7 has pointPos 8, so as a float it
      // prints as 1E+07 and as a double as 10000000.
      return NumberText(std::get<float>(data_), 7);
    case Kind::Double:
      return NumberText(std::get<double>(data_), 15);
    case Kind::String:
      return std::get<std::string>(data_);
    case Kind::Record:
      // Other records are refused although they have a text; ToDisplayText is the way to that one.
      if (Record()->Integral()) return Record()->Text();
      break;
    default:
      break;
  }
  ThrowInvalidCast(DataTypeName<std::string>());
}

platform::SpriteRef DataValue::ToSprite() const {
  if (IsNull()) return nullptr;
  // Nothing but a sprite or null converts, not even a text holding a path.
  if (const auto* sprite = TryGet<platform::SpriteRef>()) return *sprite;
  ThrowInvalidCast(DataTypeName<platform::SpriteRef>());
}

platform::Color32 DataValue::ToColor() const {
  // Null becomes a colour with all four channels at 0.
  if (IsNull()) return platform::Color32{0, 0, 0, 0};
  if (const auto* color = TryGet<platform::Color32>()) return *color;
  ThrowInvalidCast(DataTypeName<platform::Color32>());
}

// Covers the kinds that ToText refuses, so messages such as the one in ThrowCastError can show a
// value of whatever kind. Sprites, colours and records are written here; ToText accepts all the
// rest, and null gives an empty text.
std::string DataValue::ToDisplayText() const {
  switch (GetKind()) {
    case Kind::Sprite: {
      const auto& sprite = std::get<platform::SpriteRef>(data_);
      return "Sprite(" + sprite->path + ")";
    }
    case Kind::Color: {
      const auto& c = std::get<platform::Color32>(data_);
      return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
    }
    case Kind::Record:
      return Record()->Text();
    default:
      return ToText();
  }
}

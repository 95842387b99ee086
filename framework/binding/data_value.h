#pragma once
// DataValue: what one node of a binding context holds — nothing (null), a flag, a 32- or 64-bit
// whole number, a single- or double-precision number, a text, a sprite, a 32-bit colour, or a
// record of any other copyable type (a grid vector, an enumerator).
//
// Equality is what decides whether a publish is a change (DataNode::SetValue):
// - values of different kinds are never equal: the whole number 5 and the 64-bit 5 differ, and
//   so do the float 1 and the double 1;
// - numbers, flags, texts and colours compare by value; NaN equals NaN, so re-publishing a
//   broken number notifies nobody;
// - sprites compare by identity (two loads of one picture are the same object only when the
//   sprite library hands out the same one);
// - records compare with their type's == when it has one, else by identity.
//
// Conversions (ConvertTo<T>) follow the platform's class library's standard value conversion:
// - number to number, with rounding to the nearest even whole number and ValueOverflowError when the
//   target cannot hold it; flags count as 1 and 0, and a number is a true flag when not 0;
// - number to text in the shortest form that reads back to the same number, switching to
//   exponent form for very large and very small numbers ("1E+15", "1E-05");
// - text to number or flag (surrounding spaces allowed; "True"/"False" in any case), with
//   ValueFormatError for a text that is not one and ValueOverflowError for a whole number out of range;
// - enumerator records convert like their number, and to text as their name;
// - null converts to the target's default (0, false, "", no sprite);
// - every other pair fails with InvalidCastError.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "framework/binding/value_conversion_error.h"
#include "platform/core/color.h"
#include "platform/scene/sprite.h"

// The readable name of a C++ type ("DovraIntVector2"), for messages.
std::string DemangledTypeName(const std::type_info& type);

// A record held by a DataValue, with its type erased.
class DataRecord {
 public:
  virtual ~DataRecord() = default;
  virtual const std::type_info& Type() const = 0;
  virtual std::string TypeName() const = 0;
  // The record's text: an enumerator's name, else its ToString() when it has one, else its type name.
  virtual std::string Text() const = 0;
  // Only called with a record of the same Type().
  virtual bool EqualsSameType(const DataRecord& other) const = 0;
  // Set for enumerators: their number, used when they convert to numbers.
  virtual std::optional<std::int64_t> Integral() const = 0;
  virtual const void* Address() const = 0;
};

namespace data_value_detail {

template <class T>
inline constexpr bool IsBuiltIn =
    std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, std::string> || std::same_as<T, platform::SpriteRef> ||
    std::same_as<T, platform::Color32>;

template <class T>
class RecordOf final : public DataRecord {
 public:
  RecordOf(T value, std::optional<std::string> name, std::optional<std::int64_t> integral)
      : value_(std::move(value)), name_(std::move(name)), integral_(integral) {}

  const std::type_info& Type() const override { return typeid(T); }
  std::string TypeName() const override { return DemangledTypeName(typeid(T)); }
  std::string Text() const override {
    if (name_) return *name_;
    if constexpr (requires(const T& t) {
                    { t.ToString() } -> std::convertible_to<std::string>;
                  }) {
      return value_.ToString();
    } else {
      return TypeName();
    }
  }
  bool EqualsSameType(const DataRecord& other) const override {
    if constexpr (std::equality_comparable<T>) {
      return value_ == *static_cast<const T*>(other.Address());
    } else {
      return this == &other;
    }
  }
  std::optional<std::int64_t> Integral() const override { return integral_; }
  const void* Address() const override { return &value_; }

 private:
  T value_;
  std::optional<std::string> name_;
  std::optional<std::int64_t> integral_;
};

}  // namespace data_value_detail

// The name a conversion message gives the type T ("float", "string", "Color32", "DovraIntVector2").
template <class T>
std::string DataTypeName() {
  if constexpr (std::same_as<T, bool>)
    return "bool";
  else if constexpr (std::same_as<T, std::int32_t>)
    return "int32";
  else if constexpr (std::same_as<T, std::int64_t>)
    return "int64";
  else if constexpr (std::same_as<T, float>)
    return "float";
  else if constexpr (std::same_as<T, double>)
    return "double";
  else if constexpr (std::same_as<T, std::string>)
    return "string";
  else if constexpr (std::same_as<T, platform::SpriteRef>)
    return "Sprite";
  else if constexpr (std::same_as<T, platform::Color32>)
    return "Color32";
  else
    return DemangledTypeName(typeid(T));
}

class DataValue {
 public:
  // In the order of the alternatives held.
  enum class Kind { Null, Bool, Int32, Int64, Float, Double, String, Sprite, Color, Record };

  DataValue() = default;
  // Implicit on purpose: publishing reads `SetValue("game.sfx", true)`.
  DataValue(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // A template so that pointers and numbers never turn into flags on the way.
  template <std::same_as<bool> B>
  DataValue(B value) : data_(std::in_place_type<bool>, value) {}  // NOLINT(google-explicit-constructor)
  DataValue(std::int32_t value) : data_(std::in_place_type<std::int32_t>, value) {}           // NOLINT
  DataValue(std::int64_t value) : data_(std::in_place_type<std::int64_t>, value) {}           // NOLINT
  DataValue(float value) : data_(std::in_place_type<float>, value) {}                         // NOLINT
  DataValue(double value) : data_(std::in_place_type<double>, value) {}                       // NOLINT
  DataValue(std::string value) : data_(std::in_place_type<std::string>, std::move(value)) {}  // NOLINT
  DataValue(std::string_view value) : data_(std::in_place_type<std::string>, value) {}        // NOLINT
  // A null text pointer is null, as a missing text is.
  DataValue(const char* value) {  // NOLINT(google-explicit-constructor)
    if (value != nullptr) data_.emplace<std::string>(value);
  }
  // A missing sprite is null.
  DataValue(platform::SpriteRef value) {  // NOLINT(google-explicit-constructor)
    if (value) data_.emplace<platform::SpriteRef>(std::move(value));
  }
  DataValue(std::shared_ptr<platform::Sprite> value)  // NOLINT(google-explicit-constructor)
      : DataValue(platform::SpriteRef(std::move(value))) {}
  DataValue(platform::Color32 value) : data_(std::in_place_type<platform::Color32>, value) {}  // NOLINT

  // A record of any copyable type that is none of the kinds above; its text is its ToString()
  // when it has one.
  template <class T>
  static DataValue FromRecord(T value) {
    static_assert(!data_value_detail::IsBuiltIn<T>, "use the DataValue constructor for this kind");
    DataValue v;
    v.data_ = std::make_shared<const data_value_detail::RecordOf<T>>(std::move(value), std::nullopt, std::nullopt);
    return v;
  }
  // An enumerator: shown as `name`, converts to its number.
  template <class E>
  requires std::is_enum_v<E>
  static DataValue FromEnum(E value, std::string name) {
    DataValue v;
    const auto number = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
    v.data_ = std::make_shared<const data_value_detail::RecordOf<E>>(value, std::move(name), number);
    return v;
  }

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  // "null", "bool", "int32", "int64", "float", "double", "string", "Sprite", "Color32" or the
  // record's type name.
  std::string TypeName() const;

  // The value itself when it is exactly a T; null otherwise (no conversion).
  template <class T>
  const T* TryGet() const;
  template <class T>
  bool Is() const {
    return TryGet<T>() != nullptr;
  }
  const DataRecord* Record() const;

  // The value converted to T (rules above). Throws InvalidCastError, ValueFormatError or ValueOverflowError.
  template <class T>
  T ConvertTo() const;

  // The value's own text, for messages and displays; never fails ("" for null, "True"/"False",
  // numbers as ConvertTo<std::string>, "RGBA(3, 202, 46, 255)" for colours, "Sprite(path)").
  std::string ToDisplayText() const;

  friend bool operator==(const DataValue& a, const DataValue& b);

 private:
  bool ToBool() const;
  // A whole number of `bits` bits (32 or 64), named `target` in messages.
  std::int64_t ToWhole(int bits, const std::string& target) const;
  std::int32_t ToInt32() const;
  std::int64_t ToInt64() const;
  float ToFloat() const;
  double ToDouble() const;
  std::string ToText() const;
  platform::SpriteRef ToSprite() const;
  platform::Color32 ToColor() const;
  [[noreturn]] void ThrowInvalidCast(const std::string& target) const;

  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               platform::SpriteRef, platform::Color32, std::shared_ptr<const DataRecord>>;
  Storage data_;
};

template <class T>
const T* DataValue::TryGet() const {
  if constexpr (data_value_detail::IsBuiltIn<T>) {
    return std::get_if<T>(&data_);
  } else {
    const DataRecord* record = Record();
    if (record == nullptr || record->Type() != typeid(T)) return nullptr;
    return static_cast<const T*>(record->Address());
  }
}

template <class T>
T DataValue::ConvertTo() const {
  if constexpr (std::same_as<T, DataValue>)
    return *this;
  else if constexpr (std::same_as<T, bool>)
    return ToBool();
  else if constexpr (std::same_as<T, std::int32_t>)
    return ToInt32();
  else if constexpr (std::same_as<T, std::int64_t>)
    return ToInt64();
  else if constexpr (std::same_as<T, float>)
    return ToFloat();
  else if constexpr (std::same_as<T, double>)
    return ToDouble();
  else if constexpr (std::same_as<T, std::string>)
    return ToText();
  else if constexpr (std::same_as<T, platform::SpriteRef>)
    return ToSprite();
  else if constexpr (std::same_as<T, platform::Color32>)
    return ToColor();
  else {
    if (IsNull()) return T{};
    if (const T* held = TryGet<T>()) return *held;
    ThrowInvalidCast(DataTypeName<T>());
  }
}

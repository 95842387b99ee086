#pragma once
// JsonFields: declarative JSON reading and writing for the game's records.
//
// A record declares its members once, in declaration order, by specialising JsonFields:
//
//   template <> struct JsonFields<Cargo> {
//     static constexpr auto fields = std::make_tuple(
//         JsonField("weight", &Cargo::weight), JsonField("type", &Cargo::type), ...);
//   };
//
// The same table drives ReadJson (decoding), ToJson (encoding) and ForEachField (visiting the
// members in declaration order, for example to publish them). Private members can be listed by
// making the JsonFields specialisation a friend of the record.
//
// Reading rules, shared by every document and the player record:
// - a member is found by its exact name first, then by its name ignoring ASCII case; when several
//   members differ from the name only in case, the first in key order (nlohmann keeps an
//   object's keys sorted) is used;
// - unknown members are ignored;
// - an absent member keeps the value already held (a fresh record's default); so does null for a
//   number, a bool, an enumeration or a nested record; null reads as the empty string for a
//   string, as an empty list or map, and as no object for a shared pointer;
// - integers must be whole numbers within the member's range (3.0 reads as 3, 3.5 is refused);
//   a float must lie within the 32-bit range;
// - an enumeration reads from its integer value or from an enumerator name (exact, then ignoring
//   case); integers and names outside the enumeration are refused.
// Anything that cannot be read as the member's type throws JsonReadError whose path names the
// member ("buildingData[3].buildingType: unknown BuildingType name \"Parkk\"").
//
// Writing rules: every listed member is written under its name; an empty string is written as
// null (the stored form of "no id"); enumerations as integers, or as names for members declared
// with JsonStyle::EnumName; floats in their shortest exact decimal form; 64-bit integers exactly.
// A non-finite float or double cannot be written and throws JsonWriteError.
//
// ToJsonText writes the same document straight to text, without building the tree first: byte for
// byte what ToJson(...).dump() gives (members of a record in key order, numbers and strings by the
// JSON library's own serializer rules).

#include <array>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// ---- Errors -----------------------------------------------------------------------------------

class JsonReadError : public std::runtime_error {
 public:
  JsonReadError(std::string path, std::string reason)
      : std::runtime_error(Compose(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}

  // Where in the document the problem is: "buildingData[3].level"; empty for the document itself.
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }

  // The same error one level further out: a member name or an index such as "[3]".
  JsonReadError Within(std::string_view segment) const {
    std::string path(segment);
    if (!path_.empty()) {
      if (path_.front() != '[') path += '.';
      path += path_;
    }
    return JsonReadError(std::move(path), reason_);
  }

 private:
  static std::string Compose(const std::string& path, const std::string& reason) {
    return path.empty() ? reason : path + ": " + reason;
  }

  std::string path_;
  std::string reason_;
};

class JsonWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Declarations -----------------------------------------------------------------------------

enum class JsonStyle {
  Default,   // enumerations written as integers
  EnumName,  // enumerations written as the enumerator's name
};

template <class Owner, class Member>
struct JsonField {
  std::string_view name;
  Member Owner::*member;
  JsonStyle style = JsonStyle::Default;

  constexpr JsonField(std::string_view name_, Member Owner::*member_, JsonStyle style_ = JsonStyle::Default)
      : name(name_), member(member_), style(style_) {}
};

// Specialise with `static constexpr auto fields = std::make_tuple(JsonField(...), ...);` and,
// optionally, `static void WriteDerived(const T&, const JsonDerivedSink&, const JsonWriteContext&)`
// for members that are computed when writing and ignored when reading: it hands each such member's
// name and value to the sink (a derived member replaces a listed one of the same name).
template <class T>
struct JsonFields;

// Specialise with `static constexpr std::string_view typeName` and
// `static constexpr std::array<std::pair<std::string_view, E>, N> values`.
template <class E>
struct JsonEnumNames;

template <class T>
concept JsonRecord = requires {
  JsonFields<T>::fields;
};

// What a writer may need beyond the record itself.
struct JsonWriteContext {
  std::int64_t nowLocalTicks = 0;  // device-local time, 100 ns ticks since 0001-01-01
};

// ---- Lenient reading --------------------------------------------------------------------------

// While one lives on this thread, reading is lenient, for stored records where one damaged value
// must not cost the rest: a member whose value cannot be read keeps the value it held (a fresh
// record's default: so an enumeration out of range reads as its default), a list entry that cannot
// be read at all is skipped, and a bool also reads from the integers 0 and 1. Each such problem is
// noted with its path ("NewWorldData[0].Buildings[2].Type: 9 is not a BuildingType value").
class JsonLenientRead {
 public:
  JsonLenientRead() : outer_(current_) { current_ = this; }
  ~JsonLenientRead() { current_ = outer_; }
  JsonLenientRead(const JsonLenientRead&) = delete;
  JsonLenientRead& operator=(const JsonLenientRead&) = delete;

  const std::vector<std::string>& Problems() const { return problems_; }

  static JsonLenientRead* Current() { return current_; }
  void Enter(std::string segment) { path_.push_back(std::move(segment)); }
  void Leave() { path_.pop_back(); }
  void Note(const std::string& reason) {
    std::string where;
    for (const std::string& segment : path_) {
      if (!where.empty() && segment.front() != '[') where += '.';
      where += segment;
    }
    problems_.push_back(where.empty() ? reason : where + ": " + reason);
  }

 private:
  std::vector<std::string> problems_;
  std::vector<std::string> path_;
  JsonLenientRead* outer_;
  static inline thread_local JsonLenientRead* current_ = nullptr;
};

using JsonDerivedSink = std::function<void(std::string_view name, nlohmann::json value)>;

// The text under construction, and the JSON library's serializer for the scalars whose spelling
// must match its dump exactly (fractional numbers, strings that need escaping or checking).
class JsonTextWriter {
 public:
  explicit JsonTextWriter(std::string& out)
      : out_(out), serializer_(nlohmann::detail::output_adapter<char>(out), ' ', nlohmann::json::error_handler_t::strict) {}

  std::string& Out() { return out_; }
  void Scalar(const nlohmann::json& value) { serializer_.dump(value, false, false, 0); }
  void Integer(std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_.append(buffer.data(), result.ptr);
  }
  // Printable ASCII other than the quote and the backslash: written as it stands.
  static constexpr bool IsPlain(std::string_view text) {
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
  }
  void String(std::string_view text) {
    // Anything not plain goes through the serializer, which escapes it and refuses broken UTF-8
    // the way dump does.
    if (!IsPlain(text)) {
      Scalar(nlohmann::json(std::string(text)));
      return;
    }
    out_ += '"';
    out_.append(text);
    out_ += '"';
  }
  void Key(std::string_view name) {
    String(name);
    out_ += ':';
  }
  // A member name known to be plain (checked where it is declared).
  void PlainKey(std::string_view name) {
    out_ += '"';
    out_.append(name);
    out_.append("\":", 2);
  }

 private:
  std::string& out_;
  nlohmann::detail::serializer<nlohmann::json> serializer_;
};

// ---- Member lookup ----------------------------------------------------------------------------

namespace json_fields_detail {

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

inline std::string KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_float:
      return "a fractional number";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    default:
      return "a value of another kind";
  }
}

}  // namespace json_fields_detail

// The member `name` of `object`: exact match first, then ignoring case; null when absent.
inline const nlohmann::json* FindJsonMember(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto exact = object.find(std::string(name));
  if (exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (json_fields_detail::EqualsIgnoringCase(it.key(), name)) return &it.value();
  }
  return nullptr;
}

// ---- Value codecs -----------------------------------------------------------------------------

template <class V>
struct JsonCodec;

namespace json_fields_detail {

template <class I>
requires std::is_signed_v<I> I ReadInteger(const nlohmann::json& j) {
  constexpr auto lo = std::numeric_limits<I>::min();
  constexpr auto hi = std::numeric_limits<I>::max();
  auto outOfRange = [&](const std::string& shown) {
    return JsonReadError({}, shown + " is outside the range of a " + std::to_string(sizeof(I) * 8) + "-bit integer");
  };
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) throw outOfRange(std::to_string(v));
    return static_cast<I>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(lo) || v > static_cast<std::int64_t>(hi)) throw outOfRange(std::to_string(v));
    return static_cast<I>(v);
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::trunc(d)) throw JsonReadError({}, "expected a whole number, found " + j.dump());
    // Compare as doubles against -2^(n-1) and 2^(n-1), both exact: converting the maximum of a
    // 64-bit type to double would round it up and let 2^63 through.
    if (d < static_cast<double>(lo) || d >= -static_cast<double>(lo)) throw outOfRange(j.dump());
    return static_cast<I>(d);
  }
  throw JsonReadError({}, "expected an integer, found " + KindOf(j));
}

inline nlohmann::json WriteFloat(float f) {
  if (!std::isfinite(f)) throw JsonWriteError("a non-finite number cannot be written to JSON");
  // The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), f);
  if (ec != std::errc()) return static_cast<double>(f);
  double d = 0;
  std::from_chars(buffer.data(), end, d);
  return d;
}

}  // namespace json_fields_detail

template <>
struct JsonCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out) {
    if (j.is_null()) return;
    if (JsonLenientRead::Current() != nullptr && j.is_number_integer() && (j == 0 || j == 1)) {
      out = j == 1;
      return;
    }
    if (!j.is_boolean()) throw JsonReadError({}, "expected true or false, found " + json_fields_detail::KindOf(j));
    out = j.get<bool>();
  }
  static nlohmann::json Write(bool v, JsonStyle, const JsonWriteContext&) { return v; }
  static void WriteText(JsonTextWriter& w, bool v, JsonStyle, const JsonWriteContext&) { w.Out() += v ? "true" : "false"; }
};

template <>
struct JsonCodec<std::int32_t> {
  static void Read(const nlohmann::json& j, std::int32_t& out) {
    if (j.is_null()) return;
    out = json_fields_detail::ReadInteger<std::int32_t>(j);
  }
  static nlohmann::json Write(std::int32_t v, JsonStyle, const JsonWriteContext&) { return v; }
  static void WriteText(JsonTextWriter& w, std::int32_t v, JsonStyle, const JsonWriteContext&) { w.Integer(v); }
};

template <>
struct JsonCodec<std::int64_t> {
  static void Read(const nlohmann::json& j, std::int64_t& out) {
    if (j.is_null()) return;
    out = json_fields_detail::ReadInteger<std::int64_t>(j);
  }
  static nlohmann::json Write(std::int64_t v, JsonStyle, const JsonWriteContext&) { return v; }
  static void WriteText(JsonTextWriter& w, std::int64_t v, JsonStyle, const JsonWriteContext&) { w.Integer(v); }
};

template <>
struct JsonCodec<double> {
  static void Read(const nlohmann::json& j, double& out) {
    if (j.is_null()) return;
    if (!j.is_number()) throw JsonReadError({}, "expected a number, found " + json_fields_detail::KindOf(j));
    out = j.get<double>();
  }
  static nlohmann::json Write(double v, JsonStyle, const JsonWriteContext&) {
    if (!std::isfinite(v)) throw JsonWriteError("a non-finite number cannot be written to JSON");
    return v;
  }
  static void WriteText(JsonTextWriter& w, double v, JsonStyle style, const JsonWriteContext& context) {
    w.Scalar(Write(v, style, context));
  }
};

template <>
struct JsonCodec<float> {
  static void Read(const nlohmann::json& j, float& out) {
    if (j.is_null()) return;
    if (!j.is_number()) throw JsonReadError({}, "expected a number, found " + json_fields_detail::KindOf(j));
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      throw JsonReadError({}, j.dump() + " is outside the range of a 32-bit float");
    out = static_cast<float>(d);
  }
  static nlohmann::json Write(float v, JsonStyle, const JsonWriteContext&) { return json_fields_detail::WriteFloat(v); }
  static void WriteText(JsonTextWriter& w, float v, JsonStyle, const JsonWriteContext&) {
    w.Scalar(json_fields_detail::WriteFloat(v));
  }
};

template <>
struct JsonCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_string()) throw JsonReadError({}, "expected a string, found " + json_fields_detail::KindOf(j));
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v, JsonStyle, const JsonWriteContext&) {
    if (v.empty()) return nullptr;
    return v;
  }
  static void WriteText(JsonTextWriter& w, const std::string& v, JsonStyle, const JsonWriteContext&) {
    if (v.empty()) {
      w.Out() += "null";
    } else {
      w.String(v);
    }
  }
};

template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
  using Names = JsonEnumNames<E>;
  using Underlying = std::underlying_type_t<E>;

  static void Read(const nlohmann::json& j, E& out) {
    if (j.is_null()) return;
    if (j.is_string()) {
      const auto& text = j.get_ref<const std::string&>();
      for (const auto& [name, value] : Names::values) {
        if (name == text) {
          out = value;
          return;
        }
      }
      for (const auto& [name, value] : Names::values) {
        if (json_fields_detail::EqualsIgnoringCase(name, text)) {
          out = value;
          return;
        }
      }
      throw JsonReadError({}, "unknown " + std::string(Names::typeName) + " name " + j.dump());
    }
    if (j.is_number()) {
      const auto raw = json_fields_detail::ReadInteger<std::int64_t>(j);
      for (const auto& [name, value] : Names::values) {
        if (static_cast<std::int64_t>(value) == raw) {
          out = value;
          return;
        }
      }
      throw JsonReadError({}, std::to_string(raw) + " is not a " + std::string(Names::typeName) + " value");
    }
    throw JsonReadError(
        {}, "expected a " + std::string(Names::typeName) + " name or value, found " + json_fields_detail::KindOf(j));
  }

  static nlohmann::json Write(E v, JsonStyle style, const JsonWriteContext&) {
    if (style == JsonStyle::EnumName) {
      for (const auto& [name, value] : Names::values) {
        if (value == v) return std::string(name);
      }
    }
    return static_cast<Underlying>(v);
  }

  static void WriteText(JsonTextWriter& w, E v, JsonStyle style, const JsonWriteContext&) {
    if (style == JsonStyle::EnumName) {
      for (const auto& [name, value] : Names::values) {
        if (value == v) {
          w.String(name);
          return;
        }
      }
    }
    w.Integer(static_cast<std::int64_t>(static_cast<Underlying>(v)));
  }
};

template <class V>
struct JsonCodec<std::vector<V>> {
  static void Read(const nlohmann::json& j, std::vector<V>& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) throw JsonReadError({}, "expected a list, found " + json_fields_detail::KindOf(j));
    std::vector<V> result;
    result.reserve(j.size());
    JsonLenientRead* lenient = JsonLenientRead::Current();
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string index = "[" + std::to_string(i) + "]";
      if (lenient != nullptr) lenient->Enter(index);
      try {
        V element{};
        JsonCodec<V>::Read(j[i], element);
        result.push_back(std::move(element));
      } catch (const JsonReadError& e) {
        if (lenient == nullptr) throw e.Within(index);
        lenient->Note(std::string(e.what()) + " (entry skipped)");
      }
      if (lenient != nullptr) lenient->Leave();
    }
    out = std::move(result);
  }
  static nlohmann::json Write(const std::vector<V>& v, JsonStyle style, const JsonWriteContext& context) {
    nlohmann::json array = nlohmann::json::array();
    for (const V& element : v) array.push_back(JsonCodec<V>::Write(element, style, context));
    return array;
  }
  static void WriteText(JsonTextWriter& w, const std::vector<V>& v, JsonStyle style, const JsonWriteContext& context) {
    w.Out() += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) w.Out() += ',';
      JsonCodec<V>::WriteText(w, v[i], style, context);
    }
    w.Out() += ']';
  }
};

template <class V>
struct JsonCodec<std::map<std::string, V>> {
  static void Read(const nlohmann::json& j, std::map<std::string, V>& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_object()) throw JsonReadError({}, "expected an object, found " + json_fields_detail::KindOf(j));
    std::map<std::string, V> result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      V value{};
      try {
        JsonCodec<V>::Read(it.value(), value);
      } catch (const JsonReadError& e) {
        throw e.Within("[\"" + it.key() + "\"]");
      }
      result.emplace(it.key(), std::move(value));
    }
    out = std::move(result);
  }
  static nlohmann::json Write(const std::map<std::string, V>& v, JsonStyle style, const JsonWriteContext& context) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : v) object[key] = JsonCodec<V>::Write(value, style, context);
    return object;
  }
  // The map's order is the object's key order.
  static void WriteText(JsonTextWriter& w, const std::map<std::string, V>& v, JsonStyle style,
                        const JsonWriteContext& context) {
    w.Out() += '{';
    bool first = true;
    for (const auto& [key, value] : v) {
      if (!first) w.Out() += ',';
      first = false;
      w.Key(key);
      JsonCodec<V>::WriteText(w, value, style, context);
    }
    w.Out() += '}';
  }
};

template <class V>
struct JsonCodec<std::shared_ptr<V>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<V>& out) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    auto value = std::make_shared<V>();
    JsonCodec<V>::Read(j, *value);
    out = std::move(value);
  }
  static nlohmann::json Write(const std::shared_ptr<V>& v, JsonStyle style, const JsonWriteContext& context) {
    if (!v) return nullptr;
    return JsonCodec<V>::Write(*v, style, context);
  }
  static void WriteText(JsonTextWriter& w, const std::shared_ptr<V>& v, JsonStyle style,
                        const JsonWriteContext& context) {
    if (!v) {
      w.Out() += "null";
    } else {
      JsonCodec<V>::WriteText(w, *v, style, context);
    }
  }
};

template <JsonRecord T>
struct JsonCodec<T> {
  static void Read(const nlohmann::json& j, T& out) {
    if (j.is_null()) return;
    if (!j.is_object()) throw JsonReadError({}, "expected an object, found " + json_fields_detail::KindOf(j));
    std::apply([&](const auto&... field) { (ReadField(j, out, field), ...); }, JsonFields<T>::fields);
  }

  static nlohmann::json Write(const T& value, JsonStyle, const JsonWriteContext& context) {
    nlohmann::json object = nlohmann::json::object();
    std::apply([&](const auto&... field) { (WriteField(object, value, field, context), ...); }, JsonFields<T>::fields);
    if constexpr (HasDerived) {
      JsonFields<T>::WriteDerived(
          value, [&](std::string_view name, nlohmann::json v) { object[std::string(name)] = std::move(v); }, context);
    }
    return object;
  }

  // Members in key order, as the tree's object keeps them: the listed ones merged with the derived.
  static void WriteText(JsonTextWriter& w, const T& value, JsonStyle, const JsonWriteContext& context) {
    static const std::array<std::size_t, kFieldCount> order = [] {
      std::array<std::size_t, kFieldCount> sorted{};
      for (std::size_t i = 0; i < kFieldCount; ++i) sorted[i] = i;
      std::stable_sort(sorted.begin(), sorted.end(), [](std::size_t a, std::size_t b) { return kNames[a] < kNames[b]; });
      return sorted;
    }();
    std::vector<std::pair<std::string_view, nlohmann::json>> derived;
    if constexpr (HasDerived) {
      JsonFields<T>::WriteDerived(
          value, [&](std::string_view name, nlohmann::json v) { derived.emplace_back(name, std::move(v)); }, context);
      // The last value given for a name is the one kept.
      std::stable_sort(derived.begin(), derived.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i + 1 < derived.size();) {
        if (derived[i].first == derived[i + 1].first) {
          derived.erase(derived.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
    }
    w.Out() += '{';
    bool first = true;
    auto separate = [&] {
      if (!first) w.Out() += ',';
      first = false;
    };
    std::size_t d = 0;
    for (std::size_t k = 0; k < kFieldCount; ++k) {
      const std::size_t i = order[k];
      // Of listed fields with equal names the last listed is kept, as in a tree's object.
      if (k + 1 < kFieldCount && kNames[order[k + 1]] == kNames[i]) continue;
      for (; d < derived.size() && derived[d].first < kNames[i]; ++d) {
        separate();
        w.Key(derived[d].first);
        w.Scalar(derived[d].second);
      }
      if (d < derived.size() && derived[d].first == kNames[i]) continue;  // replaced by the derived
      separate();
      w.PlainKey(kNames[i]);
      kWriters[i](w, value, context);
    }
    for (; d < derived.size(); ++d) {
      separate();
      w.Key(derived[d].first);
      w.Scalar(derived[d].second);
    }
    w.Out() += '}';
  }

 private:
  template <class Owner, class Member>
  static void ReadField(const nlohmann::json& object, T& out, const JsonField<Owner, Member>& field) {
    const nlohmann::json* member = FindJsonMember(object, field.name);
    if (member == nullptr) return;
    JsonLenientRead* lenient = JsonLenientRead::Current();
    if (lenient != nullptr) lenient->Enter(std::string(field.name));
    try {
      JsonCodec<Member>::Read(*member, out.*(field.member));
    } catch (const JsonReadError& e) {
      if (lenient == nullptr) throw e.Within(field.name);
      lenient->Note(std::string(e.what()) + " (default kept)");
    }
    if (lenient != nullptr) lenient->Leave();
  }

  template <class Owner, class Member>
  static void WriteField(nlohmann::json& object, const T& value, const JsonField<Owner, Member>& field,
                         const JsonWriteContext& context) {
    try {
      object[std::string(field.name)] = JsonCodec<Member>::Write(value.*(field.member), field.style, context);
    } catch (const JsonWriteError& e) {
      throw JsonWriteError(std::string(field.name) + ": " + e.what());
    }
  }

  static constexpr bool HasDerived =
      requires(const T& value, const JsonDerivedSink& sink, const JsonWriteContext& context) {
        JsonFields<T>::WriteDerived(value, sink, context);
      };
  static constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_cvref_t<decltype(JsonFields<T>::fields)>>;
  using FieldTextWriter = void (*)(JsonTextWriter&, const T&, const JsonWriteContext&);

  template <std::size_t I>
  static void WriteFieldTextAt(JsonTextWriter& w, const T& value, const JsonWriteContext& context) {
    const auto& field = std::get<I>(JsonFields<T>::fields);
    using Member = std::remove_cvref_t<decltype(value.*(field.member))>;
    try {
      JsonCodec<Member>::WriteText(w, value.*(field.member), field.style, context);
    } catch (const JsonWriteError& e) {
      throw JsonWriteError(std::string(field.name) + ": " + e.what());
    }
  }

  static constexpr std::array<std::string_view, kFieldCount> kNames =
      []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::string_view, kFieldCount>{std::get<I>(JsonFields<T>::fields).name...};
      }(std::make_index_sequence<kFieldCount>{});
  static_assert(std::all_of(kNames.begin(), kNames.end(), JsonTextWriter::IsPlain),
                "member names are written without escaping");
  static constexpr std::array<FieldTextWriter, kFieldCount> kWriters =
      []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<FieldTextWriter, kFieldCount>{&WriteFieldTextAt<I>...};
      }(std::make_index_sequence<kFieldCount>{});
};

// ---- Entry points -----------------------------------------------------------------------------

// Reads `j` into `out`, keeping what `out` holds for absent members. A record's document must be
// a JSON object.
template <class T>
void ReadJson(const nlohmann::json& j, T& out) {
  if constexpr (JsonRecord<T>) {
    if (!j.is_object()) throw JsonReadError({}, "expected an object, found " + json_fields_detail::KindOf(j));
  }
  JsonCodec<T>::Read(j, out);
}

template <class T>
T FromJson(const nlohmann::json& j) {
  T value{};
  ReadJson(j, value);
  return value;
}

template <class T>
nlohmann::json ToJson(const T& value, const JsonWriteContext& context = {}) {
  return JsonCodec<T>::Write(value, JsonStyle::Default, context);
}

// The text of ToJson(value, context).dump(), written without the tree.
template <class T>
std::string ToJsonText(const T& value, const JsonWriteContext& context = {}) {
  // Sized like the last text of this type, so a large record is not regrown step by step.
  static thread_local std::size_t lastSize = 256;
  std::string out;
  out.reserve(lastSize + lastSize / 8);
  JsonTextWriter writer(out);
  JsonCodec<T>::WriteText(writer, value, JsonStyle::Default, context);
  lastSize = out.size();
  return out;
}

// Calls visit(name, member) for every declared member of `record`, in declaration order.
template <JsonRecord T, class Visitor>
void ForEachField(const T& record, Visitor&& visit) {
  std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); }, JsonFields<T>::fields);
}

// Parses a whole document. Strict JSON only (no comments, nothing after the value), at most
// `maxDepth` nested levels and `maxBytes` of text; failures throw JsonReadError whose reason names
// the document and the line and column ("Data/gameConfig: line 3, column 9: ...").
inline constexpr std::size_t JsonMaxDepth = 64;
inline constexpr std::size_t JsonMaxBytes = 16u * 1024u * 1024u;
nlohmann::json ParseJsonText(std::string_view text, std::string_view documentName, std::size_t maxDepth = JsonMaxDepth,
                             std::size_t maxBytes = JsonMaxBytes);

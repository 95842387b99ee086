/*
 * Turns a published record into a flat list of named context fields. ContextFieldsOf hands the
 * record to FieldsOf, which visits its members through ForEachField and lets overload resolution
 * pick the FieldValue that converts each one, so supporting a new member type means adding an
 * overload here.
 */
#include "game/ui/game_data_fields.h"

#include <string>
#include <type_traits>

#include "framework/common/json_fields.h"
#include "game/data/shared_types_json.h"

namespace {

// One overload per kind of member the published records have or may gain.
DataValue FieldValue(const std::string& text) { return text.empty() ? DataValue() : DataValue(text); }
[[maybe_unused]] DataValue FieldValue(bool flag) { return DataValue(flag); }
DataValue FieldValue(std::int32_t number) { return DataValue(number); }
[[maybe_unused]] DataValue FieldValue(std::int64_t number) { return DataValue(number); }
DataValue FieldValue(float number) { return DataValue(number); }
[[maybe_unused]] DataValue FieldValue(double number) { return DataValue(number); }
DataValue FieldValue(const DovraIntVector2& vector) { return DataValue::FromRecord(vector); }

template <class E>
requires std::is_enum_v<E> DataValue FieldValue(E value) {
  return DataValue::FromEnum(value, std::string(EnumName(value)));
}

template <class Record>
std::vector<ContextField> FieldsOf(const Record& record) {
  std::vector<ContextField> fields;
  ForEachField(record, [&fields](std::string_view name, const auto& member) {
    using Member = std::remove_cvref_t<decltype(member)>;
    // A string has a value_type too, so without the second test a text would be published as a
    // list of characters. Containers become lists, where {"a", ""} gives two elements, the second
    // null, so positions survive.
    if constexpr (requires { typename Member::value_type; } && !std::is_same_v<Member, std::string>) {
      std::vector<DataValue> elements;
      for (const auto& element : member) elements.push_back(FieldValue(element));
      fields.push_back(ContextField::List(std::string(name), std::move(elements)));
    } else {
      fields.push_back(ContextField::Single(std::string(name), FieldValue(member)));
    }
  });
  return fields;
}

}  // namespace

std::vector<ContextField> ContextFieldsOf(const BuildingVO& building) { return FieldsOf(building); }

std::vector<ContextField> ContextFieldsOf(const MysteryBoxData& box) { return FieldsOf(box); }

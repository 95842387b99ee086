#pragma once
// The values the persistency service keeps: exactly five types, end to end.
//
// PersistencyValueType lists them in the order of the service's typed cache (int, long, float,
// string, bool); the variant's alternatives follow the same order, so a value's index() is its
// type.

#include <cstdint>
#include <string>
#include <variant>

using PersistencyValue = std::variant<int, std::int64_t, float, std::string, bool>;

enum class PersistencyValueType { Int = 0, Long = 1, Float = 2, String = 3, Bool = 4 };

inline constexpr int kPersistencyValueTypeCount = 5;

inline PersistencyValueType TypeOf(const PersistencyValue& value) {
  return static_cast<PersistencyValueType>(value.index());
}

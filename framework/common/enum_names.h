#pragma once
// EnumNames<E>: the enumerator names of an enumeration, for the text conversions of
// CommonUtils and StringExtensions. C++ keeps no names at run time, so an enumeration that wants
// them specializes this template:
//
//   template <> struct EnumNames<Language> {
//     static constexpr std::array<std::pair<Language, std::string_view>, 9> entries{{ {Language::NONE, "NONE"}, ... }};
//   };

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::entries.size() } -> std::convertible_to<std::size_t>;
};

// The enumerator's name, or empty when the value has none.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::entries) {
    if (v == value) return name;
  }
  return {};
}

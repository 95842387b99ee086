/*
 * Gives each interface language a fixed number and pairs it with its enumerator's spelling through
 * an EnumNames specialization.
 */
#pragma once
// Language: the languages the interface can be shown in.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/common/enum_names.h"

enum class Language : std::int32_t { NONE = 0, DE = 1, EN = 2, ES = 3, FR = 4, IT = 5, PT_BR = 6, RU = 7, TR = 8 };

template <>
struct EnumNames<Language> {
  // The size must match the list: too small does not compile, too large leaves a trailing NONE
  // pair with empty text.
  static constexpr std::array<std::pair<Language, std::string_view>, 9> entries{{
      {Language::NONE, "NONE"},
      {Language::DE, "DE"},
      {Language::EN, "EN"},
      {Language::ES, "ES"},
      {Language::FR, "FR"},
      {Language::IT, "IT"},
      {Language::PT_BR, "PT_BR"},
      {Language::RU, "RU"},
      {Language::TR, "TR"},
  }};
};

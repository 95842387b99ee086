/*
 * Checks the display name of each interface language and the mapping from a device's language
 * string to one of those languages. Both directions fall back to English, so callers get a usable
 * answer for unknown input.
 */
#include "framework/common/language_extensions.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageExtensions, EachLanguageHasItsOwnName) {
  // NONE and a value outside the enumerators, here 99, both take the fallback instead of failing.
  const std::pair<Language, const char*> cases[] = {
      {Language::DE, "Deutsch"},         {Language::EN, "English"},       {Language::ES, "Español"},
      {Language::FR, "Français"},        {Language::IT, "Italiano"},      {Language::PT_BR, "Português (BR)"},
      {Language::RU, "русский язык"},    {Language::TR, "Türkçe"},        {Language::NONE, "English"},
      {static_cast<Language>(99), "English"},
  };
  for (auto [lang, name] : cases) EXPECT_EQ(LanguageExtensions::GetName(lang), name);
}

TEST(LanguageExtensions, DeviceLanguagesMapToInterfaceLanguagesWithEnglishOtherwise) {
  // The input may be an English language name or a locale code. "french" shows that case doesn't
  // matter, and "de_DE.UTF-8" that region and encoding are ignored. Portuguese of either region
  // becomes PT_BR, while empty, unsupported and "C" strings become English.
  const std::pair<const char*, Language> cases[] = {
      {"English", Language::EN},   {"French", Language::FR},     {"German", Language::DE},
      {"Portuguese", Language::PT_BR}, {"Russian", Language::RU}, {"Spanish", Language::ES},
      {"Turkish", Language::TR},   {"Italian", Language::IT},    {"Japanese", Language::EN},
      {"", Language::EN},          {"french", Language::FR},     {"fr", Language::FR},
      {"pt-BR", Language::PT_BR},  {"pt_PT", Language::PT_BR},   {"de_DE.UTF-8", Language::DE},
      {"tr-TR", Language::TR},     {"ja_JP", Language::EN},      {"C", Language::EN},
  };
  for (auto [system, lang] : cases) EXPECT_EQ(LanguageExtensions::ToLanguage(system), lang) << system;
}

}  // namespace

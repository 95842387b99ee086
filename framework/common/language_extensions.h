#pragma once
// LanguageExtensions: a language's own name, and the interface language for the device's.

#include <string_view>

#include "framework/common/language.h"

class LanguageExtensions {
 public:
  // The language's name in itself ("Deutsch", "Français", ...); "English" for NONE and for any
  // value outside the enumeration.
  static std::string_view GetName(Language lang);

  // The interface language for the device's language, English when there is no interface in it.
  // `systemLang` is the language as the platform reports it: its English name ("French",
  // "Portuguese", any case) or a locale tag ("fr", "pt-BR", "de_DE.UTF-8").
  static Language ToLanguage(std::string_view systemLang);
};

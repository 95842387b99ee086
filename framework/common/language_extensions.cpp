/*
 * Converts in both directions between Language values and text: a switch yields a language's own
 * name, and a linear search of a constant table yields the Language for what the platform reports.
 * Both fall back to English and keep no state.
 */
#include "framework/common/language_extensions.h"

#include <array>
#include <utility>

#include "framework/common/common_utils.h"

std::string_view LanguageExtensions::GetName(Language lang) {
  switch (lang) {
    case Language::DE: return "Deutsch";
    case Language::EN: return "English";
    case Language::ES: return "Español";
    case Language::FR: return "Français";
    case Language::IT: return "Italiano";
    case Language::PT_BR: return "Português (BR)";
    case Language::RU: return "русский язык";
    case Language::TR: return "Türkçe";
    case Language::NONE: break;
  }
  return "English";
}

Language LanguageExtensions::ToLanguage(std::string_view systemLang) {
  struct Known {
    std::string_view name;
    std::string_view code;  // ISO 639-1
    Language language;
  };
  static constexpr std::array<Known, 8> known{{
      {"English", "en", Language::EN},
      {"French", "fr", Language::FR},
      {"German", "de", Language::DE},
      {"Portuguese", "pt", Language::PT_BR},
      {"Russian", "ru", Language::RU},
      {"Spanish", "es", Language::ES},
      {"Turkish", "tr", Language::TR},
      {"Italian", "it", Language::IT},
  }};
  // A locale tag's language is what comes before the region or encoding.
  std::string_view code = systemLang.substr(0, systemLang.find_first_of("-_.@"));
  // The whole text is compared with the names, the cut text with the codes: "pt-BR" is cut to "pt"
  // and gives PT_BR, and so does "pt_PT". Without a separator the cut keeps the whole text.
  for (const Known& k : known) {
    if (CommonUtils::EqualsIgnoreCase(systemLang, k.name) || CommonUtils::EqualsIgnoreCase(code, k.code)) {
      return k.language;
    }
  }
  return Language::EN;
}

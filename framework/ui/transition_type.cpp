/*
 * Maps transition types to and from their text names with linear searches over one constant table.
 */
#include "framework/ui/transition_type.h"

#include <array>
#include <utility>

namespace {
// Both lookups read this table, so a new type needs an entry here and a larger array size. Text
// must match exactly: "fadein" finds nothing.
constexpr std::array<std::pair<std::string_view, TransitionType>, 6> kNames{{
    {"SlideIn", TransitionType::SlideIn},
    {"SlideOut", TransitionType::SlideOut},
    {"FadeIn", TransitionType::FadeIn},
    {"FadeOut", TransitionType::FadeOut},
    {"ScaleUp", TransitionType::ScaleUp},
    {"ScaleDown", TransitionType::ScaleDown},
}};
}  // namespace

std::optional<TransitionType> TransitionTypeFromName(std::string_view name) {
  for (const auto& [text, type] : kNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

std::string_view TransitionTypeName(TransitionType type) {
  for (const auto& [text, known] : kNames) {
    if (known == type) return text;
  }
  return "";
}

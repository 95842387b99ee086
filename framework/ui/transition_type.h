#pragma once
// The ways a view animates in and out. The numbers are the ones templates may store.

#include <cstdint>
#include <optional>
#include <string_view>

enum class TransitionType : std::int32_t {
  SlideIn = 0,
  SlideOut = 1,
  FadeIn = 2,
  FadeOut = 3,
  ScaleUp = 4,
  ScaleDown = 5,
};

// "SlideIn", "FadeOut", ...; nothing for any other name.
std::optional<TransitionType> TransitionTypeFromName(std::string_view name);
std::string_view TransitionTypeName(TransitionType type);

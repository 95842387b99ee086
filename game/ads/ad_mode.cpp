/*
 * Maps the two advert enums to and from lowercase names; matching is exact, so "Local" or an empty
 * name gives nullopt and the caller decides what follows.
 */
#include "game/ads/ad_mode.h"

std::optional<AdMode> AdModeFromName(std::string_view name) {
  if (name == "local") return AdMode::Local;
  if (name == "fail") return AdMode::Fail;
  if (name == "never") return AdMode::Never;
  return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Local: return "local";
    case AdMode::Fail: return "fail";
    case AdMode::Never: return "never";
  }
  // Reached only by a value outside the enum, since the switch returns for each enumerator.
  return "local";
}

std::optional<AdAnswer> AdAnswerFromName(std::string_view name) {
  if (name == "success") return AdAnswer::Success;
  if (name == "fail") return AdAnswer::Fail;
  if (name == "none") return AdAnswer::None;
  return std::nullopt;
}

std::string_view AdAnswerName(AdAnswer answer) {
  switch (answer) {
    case AdAnswer::Success: return "success";
    case AdAnswer::Fail: return "fail";
    case AdAnswer::None: return "none";
  }
  return "none";
}

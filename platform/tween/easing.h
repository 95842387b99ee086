#pragma once
// Easing curves: pure functions from progress t in [0, 1] to eased progress, apart from any tween
// object. Every curve starts exactly at 0 and ends exactly at 1; Back and Elastic overshoot in
// between (below 0 or above 1), the others stay within [0, 1].

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,

  // What a tween uses when no curve is named: a gentle slow-down that reads well for moves,
  // fades and camera values alike.
  Default = OutQuad,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1] (NaN counts as 0); t = 0 gives exactly 0 and t = 1 exactly 1.
float Evaluate(Ease ease, float t);

// The curve's camel-case name: "linear", "easeInQuad", ..., "easeInOutBounce".
std::string_view EaseName(Ease ease);

// Reads a curve by name, ignoring case, spaces, '-' and '_': "easeOutCubic", "ease out cubic" and
// "EASE_OUT_CUBIC" are the same curve. "default" gives Ease::Default. Nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform

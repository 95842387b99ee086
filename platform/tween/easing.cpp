/*
 * Maps progress from 0 to 1 onto an eased value and converts curves to and from their names.
 * Evaluate settles the ends and passes what lies strictly between to Curve, which picks the
 * formula; most in-out curves are built from their in curve by InOut. Back and elastic results can
 * leave the range 0 to 1, so callers must not rely on it. The name functions share one table
 * indexed by the enum's value.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Overshoot of the Back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
// InOut halves its curve, and the overshoot with it. Raising the constant to about 2.595 makes the
// in curve dip by about 0.2, which halves to the same 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Elastic: a sine of period 0.3 (0.45 for in-out) under an exponential envelope.
constexpr float kElasticFrequency = 2.0f * kPi / 3.0f;
// The sine is fed 20t, so one cycle takes 4.5 / 20 = 0.225 of the whole, or 0.45 of each half.
constexpr float kElasticInOutFrequency = 2.0f * kPi / 4.5f;

float OutBounce(float t) {
  // Four parabolic arcs, each lower than the last, meeting 1 at their tops.
  constexpr float kScale = 7.5625f;
  // kScale is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75. The second is
  // centred on 1.5 / 2.75 and reaches 0.5 / 2.75 either side, where it gives 0.25 + 0.75 = 1; the
  // later offsets follow in the same way.
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

// In-out curves run the in curve over the first half and the mirrored out curve over the second.
template <typename In>
float InOut(float t, In in) {
  // With a quadratic, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  // The halves join at 0.5 when in(1) is 1.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float InPower(float t, int power) {
  float result = t;
  for (int i = 1; i < power; ++i) result *= t;
  return result;
}

// The in curve turned by half a circle: a quadratic at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOut(t, [](float x) { return InPower(x, 2); });
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return InPower(x, 3); });
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return InPower(x, 4); });
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return InPower(x, 5); });

    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) / 2.0f;

    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      // Both branches give 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });

    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });

    case Ease::InElastic:
      // Equals 1 - OutElastic(1 - t). The 10.75 puts the sine at -1 when t is 1, so the curve
      // arrives at 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticFrequency);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticFrequency) + 1.0f;
    case Ease::InOutElastic: {
      // At t = 0.5 the phase is -1.125 * 2 pi / 4.5, a quarter turn back, so s is -1 and both
      // branches meet at 0.5.
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutFrequency);
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s / 2.0f
                      : std::exp2(10.0f - 20.0f * t) * s / 2.0f + 1.0f;
    }

    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // A value that matches no case behaves as linear, in line with the fallback in EaseName.
  return t;
}

// The order must follow the values of Ease: EaseName indexes by the enum and EaseFromName casts
// the index back.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
};

// Lower case with spaces, '-' and '_' dropped.
std::string Folded(std::string_view name) {
  // Folds ASCII letters only, without the locale: "Ease-In Quad" becomes "easeinquad".
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

}  // namespace

// Pins the ends to exactly 0 and 1, which some formulas miss: InExpo at 0 would give 2^-10, about
// 0.001. It also keeps the square roots of the circular curves off negative numbers.
float Evaluate(Ease ease, float t) {
  // The `!(t > 0)` form also catches NaN.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
  const std::string folded = Folded(name);
  // Also catches names made up only of separators, such as "- _".
  if (folded.empty()) return std::nullopt;
  if (folded == "default") return Ease::Default;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The table's own names are folded too, since they contain capitals.
    if (Folded(kNames[i]) == folded) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace platform

/*
 * Checks the curves that turn a time fraction into a progress fraction, and the lookup between
 * curves and their names. Properties shared by many curves are tested by looping over the enum by
 * index, so a newly added curve is covered as soon as it is counted. Exact shapes are pinned by a
 * table of hand-worked values and by comparing mirrored pairs. Curve names also steer two of the
 * loops, so renaming a curve can change which checks apply to it.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

// Relies on the curves being numbered from 0 to kEaseCount - 1 without gaps.
Ease EaseAt(int index) { return static_cast<Ease>(index); }

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = EaseAt(i);
    // Compared exactly, not nearly: an animation that ends a rounding error away from its target
    // would never sit on it.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f) << EaseName(ease);
    // Not-a-number fails ordinary comparisons, so range checks alone could let it through. It has
    // to count as the start.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << EaseName(ease);
  }
}

TEST(Easing, CurvesApproachTheirEndsWithoutJumps) {
  // Expo starts and ends about 0.001 away from its ends and Circ meets them vertically; nothing
  // may jump further.
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = EaseAt(i);
    // The margin is set by the steep curves. OutCirc at 0.000001 is sqrt(1 - 0.999999^2), about
    // 0.0014, which is far more than the step in time but still below 0.003.
    EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 3e-3f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 3e-3f) << EaseName(ease);
  }
}

TEST(Easing, InOutCurvesPassTheMiddleAtOneHalf) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = EaseAt(i);
    // Picks the symmetric curves by the spelling of their names, so this depends on the capitals
    // that EaseName returns.
    if (EaseName(ease).find("InOut") == std::string_view::npos) continue;
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
  }
}

TEST(Easing, OnlyBackAndElasticLeaveTheUnitRange) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = EaseAt(i);
    const std::string name(EaseName(ease));
    const bool overshoots =
        name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
    // Starting from the allowed limits means that a curve staying inside leaves both values
    // untouched.
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step <= 1000; ++step) {
      const float value = Evaluate(ease, static_cast<float>(step) / 1000.0f);
      low = std::min(low, value);
      high = std::max(high, value);
    }
    if (overshoots) {
      // One side is enough: InBack dips below 0 and never needs to pass 1, while OutBack does the
      // reverse.
      EXPECT_TRUE(low < -0.01f || high > 1.01f) << name;
    } else {
      EXPECT_GE(low, 0.0f) << name;
      EXPECT_LE(high, 1.0f + 1e-6f) << name;
    }
  }
}

TEST(Easing, MidpointsMatchValuesWorkedByHand) {
  // Take OutBounce at 0.5, which lies in the second arc: 0.5 - 0.545455 is -0.045455, its square
  // times 7.5625 is 0.015625, and adding 0.75 gives 0.765625. InOutBounce at 0.25 builds on that:
  // (1 - 0.765625) / 2 = 0.1171875.
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},             // 1 - 0.5^2
      {Ease::InCubic, 0.5f, 0.125f},            // 0.5^3
      {Ease::OutCubic, 0.5f, 0.875f},           // 1 - 0.5^3
      {Ease::InOutQuad, 0.25f, 0.125f},         // 2 * 0.25^2
      {Ease::InOutQuart, 0.75f, 0.96875f},      // 1 - 0.5^4 / 2
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},       // sin(pi / 6)
      {Ease::OutExpo, 0.5f, 0.96875f},          // 1 - 2^-5
      {Ease::InCirc, 0.6f, 0.2f},               // 1 - sqrt(1 - 0.36)
      {Ease::InBack, 0.5f, -0.0876975f},        // 2.70158 / 8 - 1.70158 / 4
      {Ease::OutBounce, 0.5f, 0.765625f},       // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
      {Ease::OutBounce, 0.2f, 0.3025f},         // 7.5625 * 0.04
      {Ease::OutElastic, 0.075f, 1.0f},         // the sine crosses zero at 10t = 0.75
      {Ease::InOutBounce, 0.25f, 0.1171875f},   // (1 - OutBounce(0.5)) / 2
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, OutCurvesMirrorTheirInCurves) {
  const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
                           {Ease::InQuint, Ease::OutQuint},     {Ease::InSine, Ease::OutSine},
                           {Ease::InExpo, Ease::OutExpo},       {Ease::InCirc, Ease::OutCirc},
                           {Ease::InBack, Ease::OutBack},       {Ease::InElastic, Ease::OutElastic},
                           {Ease::InBounce, Ease::OutBounce}};
  for (const auto& pair : pairs) {
    // Samples ten points from 0.05 to 0.95. At 0.25, for example, OutQuad must equal 1 - 0.75^2 =
    // 0.4375.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(Evaluate(pair[1], t), 1.0f - Evaluate(pair[0], 1.0f - t), 1e-5f)
          << EaseName(pair[1]) << " at " << t;
    }
  }
}

TEST(Easing, NamesInCamelCaseAndSpacedFormsFindTheirCurves) {
  struct Case {
    const char* name;
    Ease ease;
  };
  const Case cases[] = {
      {"easeOutExpo", Ease::OutExpo},     {"easeOutBounce", Ease::OutBounce},
      {"easeOutCubic", Ease::OutCubic},   {"easeInCubic", Ease::InCubic},
      {"easeOutSine", Ease::OutSine},     {"easeOutBack", Ease::OutBack},
      {"easeInBack", Ease::InBack},       {"easeInOutBounce", Ease::InOutBounce},
      {"easeOutQuad", Ease::OutQuad},     {"linear", Ease::Linear},
      {"ease out cubic", Ease::OutCubic}, {"ease in cubic", Ease::InCubic},
      {"EaseInOutElastic", Ease::InOutElastic}, {"EASE_OUT_CIRC", Ease::OutCirc},
      {"Linear", Ease::Linear},           {"default", Ease::Default},
  };
  // Case, spaces and underscores make no difference to the lookup.
  for (const Case& c : cases) EXPECT_EQ(EaseFromName(c.name), c.ease) << c.name;
  // Blank text, an incomplete name and a stray punctuation mark give no curve at all, rather than
  // falling back to the default one.
  for (const char* unknown : {"", "   ", "easeOutWobble", "easeOut", "ease out cubic!"}) {
    EXPECT_FALSE(EaseFromName(unknown)) << '"' << unknown << '"';
  }
}

TEST(Easing, EveryCurveNameReadsBackToItsCurve) {
  // Also proves that no two indices share a name, since the second of them would read back as the
  // first.
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(EaseFromName(EaseName(EaseAt(i))), EaseAt(i));
  EXPECT_EQ(EaseName(Ease::Default), "easeOutQuad");
}

}  // namespace
}  // namespace platform

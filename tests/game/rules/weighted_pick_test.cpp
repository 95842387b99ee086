/*
 * Checks weighted drawing in two layers. WeightedIndexAt maps a given fraction of the total weight
 * to an index, so the borders between entries can be tested without chance. WeightedPick takes its
 * chance from a platform::Random and is tested for an empty list, repeatability and rough
 * proportions.
 */
#include "game/rules/weighted_pick.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(WeightedPick, EachEntryOwnsItsShareOfTheTotal) {
  const std::vector<float> weights{1.0f, 3.0f};
  struct Case {
    double fraction;
    std::size_t index;
  };
  // The total is 4 and the first entry owns a quarter of it. A share includes its start and
  // excludes its end, so 0.25 already belongs to the second entry.
  const Case cases[] = {{0.0, 0}, {0.2499, 0}, {0.25, 1}, {0.5, 1}, {0.999999, 1}};
  for (const Case& c : cases) EXPECT_EQ(WeightedIndexAt(weights, c.fraction), c.index) << c.fraction;
}

TEST(WeightedPick, AnEntryOfWeightZeroIsNeverDrawn) {
  const std::vector<float> weights{0.0f, 2.0f, 0.0f};
  // Fraction 0.0 must step over the leading zero weight, and 0.9999999 must not run on into the
  // trailing one.
  for (double fraction : {0.0, 0.5, 0.9999999}) EXPECT_EQ(WeightedIndexAt(weights, fraction), 1u);
}

TEST(WeightedPick, TheLastEntryIsReachedEvenWithWeightsThatDoNotAddUpExactly) {
  // Sums of 0.1f are inexact; the walk adds them exactly as the total was added.
  const std::vector<float> weights(10, 0.1f);
  // This is the largest double below 1, the hardest fraction to keep inside the list.
  EXPECT_EQ(WeightedIndexAt(weights, std::nextafter(1.0, 0.0)), 9u);
}

TEST(WeightedPick, AnEmptyListDrawsNothing) {
  platform::Random random(3);
  EXPECT_FALSE(WeightedPick({}, random).has_value());
}

TEST(WeightedPick, WeightsThatAreNoDistributionRaiseTheFixedError) {
  const std::vector<std::vector<float>> broken{{0.0f, 0.0f},
                                               {1.0f, -1.0f},
                                               {1.0f, std::numeric_limits<float>::infinity()},
                                               {std::numeric_limits<float>::quiet_NaN()}};
  for (const auto& weights : broken) {
    try {
      WeightedIndexAt(weights, 0.0);
      // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the
      // remaining lists run.
      ADD_FAILURE() << "no error for " << weights.size() << " weights";
    } catch (const WeightCalculationError& e) {
      EXPECT_STREQ(e.what(), "Something went wrong with the weight calculations");
    }
  }
}

TEST(WeightedPick, TheSameSeedDrawsTheSameSequence) {
  const std::vector<float> weights{1.0f, 2.0f, 3.0f, 4.0f};
  platform::Random a(99);
  platform::Random b(99);
  std::array<std::size_t, 4> counts{};
  for (int i = 0; i < 4000; ++i) {
    const auto drawn = WeightedPick(weights, a);
    // Both generators are drawn from once per round, which keeps them in step.
    ASSERT_EQ(drawn, WeightedPick(weights, b));
    ++counts[*drawn];
  }
  // The expected counts are 400, 800, 1200 and 1600. The tolerance of 120 is nearly four standard
  // deviations for the largest share, and the fixed seed makes the outcome repeatable.
  for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_NEAR(counts[i], 400.0 * (i + 1), 120.0) << i;
}

}  // namespace

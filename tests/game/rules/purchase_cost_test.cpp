/*
 * Compares computed prices with exact expected floats, without tolerance. PurchaseCost takes a
 * product id and a count of earlier purchases, and CompoundPrice raises a start price by a
 * percentage once per purchase. The later cases use huge counts, where the price must end at a
 * finite limit, settle early or alternate in sign.
 */
#include "game/rules/purchase_cost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr float FloatMax = std::numeric_limits<float>::max();
constexpr std::int64_t Countless = std::numeric_limits<std::int32_t>::max();

TEST(PurchaseCost, CompoundsByThePercentagePerEarlierPurchase) {
  struct Case {
    const char* id;
    float base;
    float percent;
    std::int64_t purchases;
    float price;
  };
  const Case cases[] = {
      {"park_3", 100.0f, 10.0f, 0, 100.0f},        {"park_3", 100.0f, 10.0f, 1, 110.0f},
      {"park_3", 100.0f, 10.0f, 2, 121.0f},        {"park_3", 100.0f, 0.0f, 50, 100.0f},
      {"park_3", 100.0f, 10.0f, -3, 100.0f},       {"residential_1", 40.0f, 10.0f, 0, 40.0f},
      {"residential_1", 40.0f, 10.0f, 1, 1730.0f}, {"residential_1", 40.0f, 10.0f, 2, 1815.0f},
      {"residential_1", 40.0f, 10.0f, 3, 1996.5f}, {"residential_1", 40.0f, 0.0f, 7, 1500.0f},
  };
  // park_3 simply compounds: 100, 110, 121. residential_1 costs its base of 40 once; from two
  // earlier purchases on it compounds from 1500, so 1500 x 1.1 x 1.1 = 1815. The price after one
  // purchase, 1730, lies outside that series. A negative count is treated as 0.
  for (const Case& c : cases) {
    EXPECT_EQ(PurchaseCost(c.id, c.base, c.percent, c.purchases), c.price) << c.id << " " << c.purchases;
  }
}

TEST(PurchaseCost, IsComputedInSinglePrecisionStepByStep) {
  float expected = 333.0f;
  // Repeats the rounding of each float step. A closed formula with a power could differ in the
  // last bit and fail the exact comparison.
  for (int i = 0; i < 7; ++i) expected = expected + (7.5f / 100.0f) * expected;
  EXPECT_EQ(CompoundPrice(333.0f, 7.5f, 7), expected);
}

TEST(PurchaseCost, StopsAtTheLargestFinitePriceInsteadOfOverflowing) {
  EXPECT_EQ(CompoundPrice(100.0f, 10.0f, 2000), FloatMax);
  EXPECT_EQ(CompoundPrice(100.0f, 10.0f, Countless), FloatMax);
  EXPECT_EQ(CompoundPrice(FloatMax, 1.0f, 1), FloatMax);
  // A negative price grows downwards, so it stops at the lowest finite float.
  EXPECT_EQ(CompoundPrice(-100.0f, 10.0f, Countless), std::numeric_limits<float>::lowest());
  EXPECT_EQ(PurchaseCost("residential_1", 1.0f, 50.0f, Countless), FloatMax);
}

TEST(PurchaseCost, AHugeCountEndsAsSoonAsThePriceStopsChanging) {
  // Each of these would take billions of steps if every purchase were replayed.
  EXPECT_EQ(CompoundPrice(100.0f, -100.0f, Countless), 0.0f);
  // Halving stops at the smallest float, whose half rounds back up to it.
  EXPECT_EQ(CompoundPrice(100.0f, -50.0f, Countless), std::numeric_limits<float>::denorm_min());
  // The step would add about 1e-9, far below the spacing of floats near 100, so the first purchase
  // already changes nothing.
  EXPECT_EQ(CompoundPrice(100.0f, 1e-9f, Countless), 100.0f);
  // -200 % flips the sign at every purchase: the end depends on the count's parity.
  EXPECT_EQ(CompoundPrice(100.0f, -200.0f, Countless), -100.0f);
  // Countless is odd, so one less is even and the sign is back to positive.
  EXPECT_EQ(CompoundPrice(100.0f, -200.0f, Countless - 1), 100.0f);
  EXPECT_EQ(CompoundPrice(100.0f, -200.0f, 3), -100.0f);
}

}  // namespace

/*
 * Pins down a seeded random generator: equal seeds give equal sequences, and the raw output for
 * one seed is fixed to recorded numbers. The other tests draw many values from fixed seeds and
 * check bounds, spread and text layout, so a result repeats from run to run. Changing how a draw
 * is computed can therefore break the recorded sequence even if the values stay well distributed.
 */
#include "platform/time/random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  Random a(42);
  Random b(7);
  // Seeding again must replace the state left by the constructor completely, or the two sequences
  // would differ.
  b.Seed(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.NextUInt32(), b.NextUInt32());
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.Identifier(), b.Identifier());
  }
  Random c(43);
  Random d(42);
  int same = 0;
  // Two unrelated sequences may agree by chance now and then, so a few matches are tolerated.
  for (int i = 0; i < 100; ++i) same += c.NextUInt32() == d.NextUInt32() ? 1 : 0;
  EXPECT_LT(same, 3);
}

TEST(Random, SequenceIsFixedAcrossBuildsAndPlatforms) {
  // Recorded runs replay only while these stay the same.
  Random random(12345);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 3; ++i) draws.push_back(random.NextUInt32());
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{969006025u, 3588799977u, 2125195300u}));
}

TEST(Random, IntegerRangeStaysWithinItsBoundsAndReachesEveryValue) {
  Random random(1);
  struct Case {
    int min;
    int maxExclusive;
  };
  // The last case spans 4294967295 values, more than an int can hold, which is why the span below
  // is computed in 64 bits.
  const Case cases[] = {{0, 3}, {-5, 5}, {10, 11}, {-2147483647 - 1, 2147483647}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.maxExclusive);
      seen.insert(value);
    }
    const std::int64_t span = std::int64_t{c.maxExclusive} - c.min;
    if (span <= 10) {
      EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
    }
  }
  // An empty or reversed integer range yields its first bound.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, -4), 4);
}

TEST(Random, IntegerRangeIsUniform) {
  Random random(99);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 6)];
  // Each face expects 10000 draws with a standard deviation of about 91, so 400 leaves more than
  // four deviations of room.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 6, 400);
}

TEST(Random, FloatRangeIncludesBothBoundsAndValueExcludesOne) {
  Random random(5);
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float f = random.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    // Reversed float bounds still give values between the two, unlike the integer form.
    const float reversed = random.Range(3.0f, 2.0f);
    ASSERT_GE(reversed, 2.0f);
    ASSERT_LE(reversed, 3.0f);
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, IdentifiersHaveTheVersionFourLayout) {
  Random random(2026);
  // The third group must begin with 4 and the fourth with 8, 9, a or b. The 32 hex digits and 4
  // hyphens make the 36 characters.
  const std::regex layout("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string id = random.Identifier();
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(std::regex_match(id, layout)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
}  // namespace platform

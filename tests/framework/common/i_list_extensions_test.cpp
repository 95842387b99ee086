/*
 * Checks the random pick, pop and shuffle helpers for lists and arrays, including how many numbers
 * they take from the random source. Most of this rests on twin generators: two sources with the
 * same seed stay in step only while both have drawn equally often. Comparing the next output of
 * each therefore reveals a missing or extra draw. Such a draw would shift every later result that
 * depends on the same seed.
 */
#include "framework/common/i_list_extensions.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/common/array_extensions.h"

namespace {

TEST(IListExtensions, RandomOfAnEmptyListFailsWithItsMessage) {
  platform::Random random(1);
  std::vector<int> empty;
  try {
    IListExtensions::Random(empty, random);
    // Reached only if nothing was thrown. An exception of a type other than std::out_of_range is
    // not caught here and fails the test as well.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "List needs at least one entry to call Random()");
  }
}

TEST(IListExtensions, RandomOfOneElementDrawsNothing) {
  platform::Random random(42);
  platform::Random untouched(42);
  std::vector<std::string> one{"only"};
  EXPECT_EQ(IListExtensions::Random(one, random), "only");
  EXPECT_EQ(random.NextUInt32(), untouched.NextUInt32());
}

TEST(IListExtensions, RandomDrawsEveryIndexFromTheSeededSource) {
  std::vector<int> list{10, 20, 30, 40};
  platform::Random random(5);
  platform::Random same(5);
  std::map<int, int> seen;
  for (int i = 0; i < 400; ++i) {
    int picked = IListExtensions::Random(list, random);
    // The upper bound of Range is exclusive, so (0, 4) covers indices 0 to 3. The twin must draw
    // exactly once per round to stay in step.
    EXPECT_EQ(picked, list[static_cast<std::size_t>(same.Range(0, 4))]);
    ++seen[picked];
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(IListExtensions, RandomOrDefaultGivesTheEmptyValueForAnEmptyList) {
  platform::Random random(1);
  std::vector<std::shared_ptr<int>> none;
  // An empty list gives a null pointer here, where Random throws.
  EXPECT_EQ(IListExtensions::RandomOrDefault(none, random), nullptr);
  auto value = std::make_shared<int>(3);
  std::vector<std::shared_ptr<int>> one{value};
  EXPECT_EQ(IListExtensions::RandomOrDefault(one, random), value);
}

TEST(IListExtensions, PopLastTakesTheLastAndFailsOnEmpty) {
  std::vector<int> list{1, 2};
  EXPECT_EQ(IListExtensions::PopLast(list), 2);
  EXPECT_EQ(IListExtensions::PopLast(list), 1);
  EXPECT_TRUE(list.empty());
  EXPECT_THROW(IListExtensions::PopLast(list), std::logic_error);
}

TEST(ArrayExtensions, ShuffleIsFisherYatesFromTheEndWithTheSeededSource) {
  std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7};
  platform::Random random(9);
  ArrayExtensions::Shuffle(std::span(values), random);

  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  platform::Random replay(9);
  // The replay runs i from 7 down to 1 and swaps with an index from 0 to i, so an element may stay
  // where it is. Stopping at 1 also keeps the unsigned counter from wrapping below zero.
  for (std::size_t i = expected.size() - 1; i >= 1; --i) {
    std::swap(expected[i], expected[static_cast<std::size_t>(replay.Range(0, static_cast<int>(i) + 1))]);
  }
  EXPECT_EQ(values, expected);
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  // Sorting gives back the starting values, so the shuffle lost and repeated none.
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(random.NextUInt32(), replay.NextUInt32());  // 7 draws each
}

TEST(ArrayExtensions, ShuffleOfZeroOrOneElementDrawsNothing) {
  platform::Random random(3);
  platform::Random untouched(3);
  std::vector<int> one{1};
  std::vector<int> none;
  ArrayExtensions::Shuffle(std::span(one), random);
  // On an empty span, a loop starting at size minus one would wrap round to a huge index, so this
  // case needs its own check.
  ArrayExtensions::Shuffle(std::span(none), random);
  EXPECT_EQ(one, std::vector<int>{1});
  EXPECT_EQ(random.NextUInt32(), untouched.NextUInt32());
}

}  // namespace

/*
 * Checks a pair type's equality, hash, unpacking and text form across plain, optional and pointer
 * items. Equality and hash must agree, because pairs serve as keys in hash sets. Null items are
 * allowed: they equal only null, add 0 to the hash and print as nothing.
 */
#include "framework/common/orv_tuple.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

namespace {

using MaybeText = std::optional<std::string>;

TEST(OrvTuple, EqualByBothItemsWithNullEqualOnlyToNull) {
  using T = OrvTuple<int, MaybeText>;
  EXPECT_TRUE(T(1, std::nullopt) == T(1, std::nullopt));
  EXPECT_FALSE(T(1, "a") == T(1, std::nullopt));
  EXPECT_FALSE(T(1, std::nullopt) == T(1, "a"));
  EXPECT_TRUE(T(1, "a") == T(1, "a"));
  EXPECT_TRUE(T(1, "a") != T(2, "a"));
  EXPECT_TRUE(T(1, "a").Equals(T(1, "a")));
}

TEST(OrvTuple, ANullPairEqualsOnlyANullPair) {
  OrvTuple<int, int> pair(1, 2);
  // The static Equals takes pointers, so the pairs themselves may be null. The extra parentheses
  // stop the macro from splitting the template arguments at their comma.
  EXPECT_TRUE((OrvTuple<int, int>::Equals(nullptr, nullptr)));
  EXPECT_FALSE((OrvTuple<int, int>::Equals(&pair, nullptr)));
  EXPECT_FALSE((OrvTuple<int, int>::Equals(nullptr, &pair)));
  OrvTuple<int, int> same(1, 2);
  EXPECT_TRUE((OrvTuple<int, int>::Equals(&pair, &same)));
}

TEST(OrvTuple, HashIs8993Plus23TimesTheFirstPlusTheSecondWrappingAt32Bits) {
  // An int hashes to itself, giving 8993 + 23 * 1 + 2 = 9018. The weight of 23 on the first item
  // makes (1, 2) and (2, 1) hash differently.
  EXPECT_EQ((OrvTuple<int, int>(1, 2).GetHashCode()), 8993 + 23 + 2);
  EXPECT_EQ((OrvTuple<int, int>(0, 0).GetHashCode()), 8993);
  EXPECT_EQ((OrvTuple<int, int>(-1, 0).GetHashCode()), 8993 - 23);
  // 8993 + 23 × INT_MAX + INT_MAX = 8993 + 24 × (2^31 − 1), reduced mod 2^32.
  EXPECT_EQ((OrvTuple<int, int>(INT_MAX, INT_MAX).GetHashCode()), 8969);
  // The missing text counts as 0, so only 23 * 3 = 69 is added.
  EXPECT_EQ((OrvTuple<int, MaybeText>(3, std::nullopt).GetHashCode()), 8993 + 69);
  EXPECT_EQ((OrvTuple<MaybeText, MaybeText>(std::nullopt, std::nullopt).GetHashCode()), 8993);
}

TEST(OrvTuple, EqualPairsHashAlikeAndWorkAsSetKeys) {
  using T = OrvTuple<std::string, double>;
  // 0.0 and -0.0 compare equal but differ in their bits, so a hash of the raw bits would break the
  // rule that equal pairs hash alike.
  EXPECT_EQ(T("a", 0.0).GetHashCode(), T("a", -0.0).GetHashCode());
  std::unordered_set<T> set{T("a", 1.5), T("a", 1.5), T("b", 1.5)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(OrvTuple, PointerItemsCompareAndHashByIdentityWithNullAsZero) {
  auto shared = std::make_shared<int>(1);
  int plain = 2;
  using T = OrvTuple<std::shared_ptr<int>, int*>;
  EXPECT_TRUE(T(shared, &plain) == T(shared, &plain));
  // Both pointers lead to an int of 1, yet the pairs differ: the address is compared, not the
  // value behind it.
  EXPECT_FALSE(T(shared, &plain) == T(std::make_shared<int>(1), &plain));
  EXPECT_EQ(T(shared, &plain).GetHashCode(), T(shared, &plain).GetHashCode());
  EXPECT_EQ(T(nullptr, nullptr).GetHashCode(), 8993);
}

TEST(OrvTuple, ReadsAndUnpacksBothItems) {
  OrvTuple<int, std::string> pair(7, "seven");
  EXPECT_EQ(pair.Item1(), 7);
  EXPECT_EQ(pair.Item2(), "seven");
  std::string seen;
  pair.Unpack([&](int n, const std::string& s) { seen = std::to_string(n) + s; });
  EXPECT_EQ(seen, "7seven");
}

TEST(OrvTuple, TextShowsBothItems) {
  EXPECT_EQ((OrvTuple<int, std::string>(1, "a").ToString()), "Tuple(1, a)");
  EXPECT_EQ((OrvTuple<double, MaybeText>(0.5, std::nullopt).ToString()), "Tuple(0.5, )");
  // Booleans print as True, and the float prints in short form, not with the digits of its inexact
  // binary value.
  EXPECT_EQ((OrvTuple<bool, float>(true, 0.1f).ToString()), "Tuple(True, 0.1)");
  OrvTuple<int, int> inner(1, 2);
  EXPECT_EQ((OrvTuple<OrvTuple<int, int>, char>(inner, 'x').ToString()), "Tuple(Tuple(1, 2), x)");
}

}  // namespace

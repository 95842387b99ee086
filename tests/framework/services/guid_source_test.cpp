/*
 * Checks the text form, uniqueness and seed-driven repeatability of generated identifiers.
 */
#include "framework/services/guid_source.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

TEST(GuidSource, ProducesVersionFourIdentifiersInLowerCaseText) {
  // The third group must start with 4, the version digit, and the fourth with 8, 9, a or b, the
  // variant bits.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  GuidSource source(42);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = source();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidSource, SameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
  GuidSource a(1), b(1), c(2);
  const std::string first = a();
  EXPECT_EQ(first, b());
  EXPECT_NE(first, c());
  EXPECT_NE(first, a());
}

}  // namespace

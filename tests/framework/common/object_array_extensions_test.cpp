/*
 * Checks unwrapping of std::any values, one at a time with errors or as a list that skips what
 * doesn't fit. The held type must match exactly, with no conversion between number types.
 */
#include "framework/common/object_array_extensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ObjectArrayExtensions, ConvertToGivesTheHeldValue) {
  EXPECT_EQ(ObjectArrayExtensions::ConvertTo<int>(std::any(5)), 5);
  // The text is wrapped as std::string on purpose, since std::any("a") would hold a const char*
  // instead.
  EXPECT_EQ(ObjectArrayExtensions::ConvertTo<std::string>(std::any(std::string("a"))), "a");
}

TEST(ObjectArrayExtensions, ConvertToRefusesNothingAndOtherTypes) {
  try {
    ObjectArrayExtensions::ConvertTo<int>(std::any());
    FAIL() << "no error";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Can't convert!");
  }
  // A wrong type raises a different error from an empty value, so callers can tell the two apart.
  EXPECT_THROW(ObjectArrayExtensions::ConvertTo<int>(std::any(5.0)), std::bad_cast);
}

TEST(ObjectArrayExtensions, AsKeepsTheConvertibleValuesInOrder) {
  std::vector<std::any> mixed{1, std::string("x"), 2, std::any(), 3.0, 3};
  // The double 3.0 is skipped, and the final 3 comes from the int after it.
  EXPECT_EQ(ObjectArrayExtensions::As<int>(mixed), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ObjectArrayExtensions::As<std::string>(mixed), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(ObjectArrayExtensions::As<float>(mixed).empty());
}

}  // namespace

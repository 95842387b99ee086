/*
 * Covers shortening large numbers with a suffix, and a shared string that is emptied each time it
 * is asked for.
 */
#include "framework/common/util_text.h"

#include <gtest/gtest.h>

namespace {

// Surplus digits are cut and not rounded, so 999999999 gives 999M. The digits are taken from the
// front of the whole number: 123456 with one digit is 1K. B is the last suffix, and values below
// 1000, negatives and a digit count of 0 come out unshortened.
TEST(UtilText, FormatSigDigitsShortensFromAThousand) {
  struct Case {
    double n;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {1234, 3, "1.23K"},       {12345, 3, "12.3K"},      {123456, 3, "123K"},      {1000, 3, "1.00K"},
      {1234567, 3, "1.23M"},    {999999999, 3, "999M"},   {1234567890, 3, "1.23B"}, {1e20, 3, "100B"},
      {1234.99, 3, "1.23K"},    {123456, 2, "12K"},     {123456, 1, "1K"},        {999.5, 3, "999.5"},
      {-5000, 3, "-5000"},      {0.25, 3, "0.25"},        {1234, 0, "1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilText::FormatSigDigits(c.n, c.digits), c.expected) << c.n << " " << c.digits;
}

TEST(UtilText, TheSharedBuilderComesBackEmptyAndBounded) {
  std::string& builder = UtilText::EmptyStringBuilder();
  EXPECT_GE(builder.capacity(), UtilText::kBuilderCapacity);
  builder += "left over";
  // The same object comes back, so asking again wipes text still held through an earlier
  // reference.
  EXPECT_EQ(&UtilText::EmptyStringBuilder(), &builder);
  EXPECT_TRUE(builder.empty());

  // Grows the string past its limit, so the next request has to give memory back as well as clear
  // the text.
  builder.assign(UtilText::kBuilderMaxCapacity * 2, 'x');
  UtilText::EmptyStringBuilder();
  EXPECT_TRUE(builder.empty());
  EXPECT_LE(builder.capacity(), UtilText::kBuilderMaxCapacity);
}

}  // namespace

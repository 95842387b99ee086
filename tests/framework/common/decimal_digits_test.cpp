/*
 * Checks a number held as decimal digits with a separate sign and point position, first as built
 * from doubles and whole numbers and then after rounding. The value reads as 0.digits times ten to
 * the power pointPos: 1234.5 is "12345" with 4, and 0.00125 is "125" with -2.
 */
#include "framework/common/decimal_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DecimalDigits, PrintedDigitsAndThePointPosition) {
  struct Case {
    double value;
    int significant;
    std::string digits;
    int pointPos;
  };
  const Case cases[] = {
      {1234.5, 15, "12345", 4}, {0.00125, 15, "125", -2}, {1.005, 15, "1005", 1},
      {1.005, 3, "1", 1},  // printed "1.00" (the stored value lies below 1.005), zeros dropped
      {100, 15, "1", 3},        {0, 15, "", 0},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = DecimalDigits::FromFloating(c.value, c.significant);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.pointPos, c.pointPos) << c.value;
  }
  EXPECT_TRUE(DecimalDigits::FromFloating(-0.0, 15).negative);
  // 12000 is 0.12 times ten to the fifth; the trailing zeros are dropped.
  const DecimalDigits whole = DecimalDigits::FromWhole(true, 12000);
  EXPECT_EQ(whole.digits, "12");
  EXPECT_EQ(whole.pointPos, 5);
  EXPECT_TRUE(whole.negative);
}

TEST(DecimalDigits, RoundsHalfAwayFromZeroOnThePrintedDigits) {
  struct Case {
    double value;
    int decimals;
    std::string digits;
    int pointPos;
  };
  const Case cases[] = {
      {1.25, 1, "13", 1},      {-1.25, 1, "13", 1},  // the sign is kept apart
      {1.24, 1, "12", 1},      {9.995, 2, "1000", 2},  // the carry adds a digit in front
      {0.5, 0, "1", 1},        {0.4, 0, "", 0},        {0.004, 2, "", -2},
      {0.0004, 2, "", -3},     // below the first kept place altogether
      {12.3, 5, "123", 2},     // nothing to drop
  };
  for (const Case& c : cases) {
    DecimalDigits d = DecimalDigits::FromFloating(c.value, 15);
    // For 9.995 to 2 places, "9995" is cut after three digits and the dropped 5 carries through
    // 999, giving "1000" with the point moved from 1 to 2.
    d.RoundTo(c.decimals);
    EXPECT_EQ(d.digits, c.digits) << c.value << " to " << c.decimals;
    EXPECT_EQ(d.pointPos, c.pointPos) << c.value << " to " << c.decimals;
    EXPECT_EQ(d.IsZero(), c.digits.empty()) << c.value;
  }
}

}  // namespace

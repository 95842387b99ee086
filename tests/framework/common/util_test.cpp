#include "framework/common/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ScaleCase {
  double val;
  double newVal;
  std::string_view suffix;
};

TEST(Util, GetFormattedValueScalesBelowAThousandWithTheMatchingSuffix) {
  const ScaleCase cases[] = {
      {0, 0, ""},
      {999, 999, ""},
      {1000, 1, "k"},
      {1234567, 1.234567, "m"},
      {1e9, 1, "b"},
      {1e12, 1, "t"},
      {1e15, 1, "a"},
      // The fourth suffix after "t" is "b" again.
      {2.5e18, 2.5, "b"},
      {1e21, 1, "c"},
      {1e36, 1, "dd"},
      // Past the last suffix nothing divides any more.
      {1e39, 1000, "dd"},
      {1e42, 1e6, "dd"},
  };
  for (const ScaleCase& c : cases) {
    double newVal = -1;
    const std::string_view suffix = Util::GetFormattedValue(c.val, newVal);
    EXPECT_EQ(suffix, c.suffix) << c.val;
    EXPECT_NEAR(newVal, c.newVal, std::fabs(c.newVal) * 1e-12) << c.val;
  }
}

TEST(Util, GetFormattedValueRoundsSmallValuesToSinglePrecision) {
  double newVal = 0;
  EXPECT_EQ(Util::GetFormattedValue(0.1, newVal), "");
  EXPECT_EQ(newVal, static_cast<double>(0.1f));
  EXPECT_NE(newVal, 0.1);
}

TEST(Util, GetFormattedValueLeavesNegativesUnscaled) {
  double newVal = 0;
  EXPECT_EQ(Util::GetFormattedValue(-5000, newVal), "");
  EXPECT_EQ(newVal, -5000);
  // Far below the float range a negative becomes minus infinity instead of undefined behaviour.
  EXPECT_EQ(Util::GetFormattedValue(-1e300, newVal), "");
  EXPECT_EQ(newVal, -kInf);
}

TEST(Util, GetFormattedValueCopesWithNonFiniteAmounts) {
  double newVal = 0;
  EXPECT_EQ(Util::GetFormattedValue(kInf, newVal), "dd");
  EXPECT_EQ(newVal, kInf);
  EXPECT_EQ(Util::GetFormattedValue(std::nan(""), newVal), "");
  EXPECT_TRUE(std::isnan(newVal));
}

struct PatternCase {
  double value;
  int maxDecimals;
  int significantDigits;
  std::string_view text;
};

TEST(Util, FormatOptionalDecimalsWritesTheHashPatterns) {
  const PatternCase cases[] = {
      {0, 2, 15, ""},
      {0.5, 2, 15, ".5"},
      {12, 2, 15, "12"},
      {12.004, 2, 15, "12"},
      {1234.567, 2, 15, "1234.57"},
      {1.25, 1, 15, "1.3"},  // halves away from zero
      {-1.25, 1, 15, "-1.3"},
      {-2.5, 2, 15, "-2.5"},
      {0.004, 2, 15, ""},  // rounds to nothing, so no sign and no digits
      {-0.004, 2, 15, ""},
      {0.005, 2, 15, ".01"},
      {9.995, 2, 15, "10"},  // the carry reaches the integer part
      {999.99951, 2, 15, "1000"},
      // 1.005 is stored as 1.00499999999999989...; its first 15 digits end in 5, so it rounds up.
      {1.005, 2, 15, "1.01"},
      {1e20, 2, 15, "100000000000000000000"},
      {4.5, 1, 7, "4.5"},
      {0.1f, 2, 15, ".1"},
      {static_cast<double>(999.999f), 2, 15, "1000"},
      {kInf, 2, 15, "Infinity"},
      {-kInf, 2, 15, "-Infinity"},
      {std::nan(""), 2, 15, "NaN"},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(Util::FormatOptionalDecimals(c.value, c.maxDecimals, c.significantDigits), c.text)
        << c.value << " with " << c.maxDecimals << " decimals";
  }
}

TEST(Util, FormatAtLeastTwoDigitsPadsWholeNumbers) {
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(0), "00");
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(5), "05");
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(59), "59");
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(123), "123");
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(-5), "-05");
  EXPECT_EQ(Util::FormatAtLeastTwoDigits(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(Util, ToSinglePrecisionNarrowsLikeIeeeInsteadOfOverflowing) {
  constexpr float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(Util::ToSinglePrecision(0.1), 0.1f);
  // Less than half a float step above the largest float still rounds down to it.
  EXPECT_EQ(Util::ToSinglePrecision(static_cast<double>(largest) + 0x1p102), largest);
  EXPECT_EQ(Util::ToSinglePrecision(static_cast<double>(largest) + 0x1p103), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Util::ToSinglePrecision(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Util::ToSinglePrecision(-1e39), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(Util::ToSinglePrecision(std::nan(""))));
}

}  // namespace

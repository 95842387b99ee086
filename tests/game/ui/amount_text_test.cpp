#include "game/ui/amount_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct AmountCase {
  double amount;
  std::string_view text;
  std::string_view rateText;
};

TEST(AmountText, ShowsEveryAmountScaledWithItsSuffix) {
  const AmountCase cases[] = {
      {0, "0", "0"},
      {0.5, ".5", ".5"},
      {0.001, "", "0"},  // only an exact 0 is written "0"; a rate never reads empty
      {12, "12", "12"},
      {999.5, "999.5", "999.5"},
      {999.999, "1000", "1000"},  // the pattern rounds after the scaling
      {1000, "1k", "1k"},
      {1234, "1.23k", "1.23k"},
      {1500, "1.5k", "1.5k"},
      {999999.5, "1000k", "1000k"},
      {1e6, "1m", "1m"},
      {1e9, "1b", "1b"},
      {1e12, "1t", "1t"},
      {1e15, "1a", "1a"},
      {2.5e18, "2.5b", "2.5b"},  // "b" again for 10^18
      {1e36, "1dd", "1dd"},
      {1e39, "1000dd", "1000dd"},
      {1e42, "1000000dd", "1000000dd"},
      {-1234, "-1234", "-1234"},  // negatives are never scaled
      {-0.5, "-.5", "-.5"},
      {std::numeric_limits<double>::infinity(), "Infinitydd", "Infinitydd"},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(AmountText(c.amount), c.text) << c.amount;
    EXPECT_EQ(RateText(c.amount), c.rateText) << c.amount;
  }
}

}  // namespace

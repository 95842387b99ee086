/*
 * Tests a small chart writer that collects series and returns one SVG document as a string. The
 * tick helpers are checked by value; the drawing is checked by searching the text for escaped
 * titles, axis labels and the points list of a line. Screen coordinates are not compared, so the
 * layout can change without breaking these tests.
 */
#include "framework/common/svg_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The count is a wish and not a promise: 0 to 1 with 4 gives three ticks, 0.5 apart. Ticks stay
// inside the range, so 3 to 47 with a step of 20 yields just 20 and 40.
TEST(SvgPlot, TicksAreRoundStepsCoveringTheRange) {
  struct Case {
    double low, high;
    int count;
    std::vector<double> ticks;
  } cases[] = {
      {0, 10, 5, {0, 2, 4, 6, 8, 10}},
      {0, 1, 4, {0, 0.5, 1}},
      {3, 47, 4, {20, 40}},
      {-1, 1, 2, {-1, 0, 1}},
      {5, 5, 4, {5}},  // an empty range still has its one value
  };
  for (const Case& c : cases) {
    const std::vector<double> ticks = SvgPlot::LinearTicks(c.low, c.high, c.count);
    // Stops here on a wrong size, because the loop below indexes both lists.
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.low << ".." << c.high;
  }
}

TEST(SvgPlot, TickTextsAreShort) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"}, {12, "12"}, {1.5, "1.5"}, {2000, "2k"}, {3.4e6, "3.4m"}, {5e9, "5b"}, {1e12, "1e+12"}};
  for (const Case& c : cases) EXPECT_EQ(SvgPlot::TickText(c.value), c.text) << c.value;
}

TEST(SvgPlot, TextsAreEscaped) {
  SvgPlot plot("gold & <level>", "x", "y");
  plot.Add({"\"first\" world", {{0, 1}, {1, 2}}});
  const std::string svg = plot.ToSvg();
  EXPECT_NE(svg.find("gold &amp; &lt;level&gt;"), std::string::npos);
  EXPECT_NE(svg.find("&quot;first&quot; world"), std::string::npos);
  EXPECT_EQ(svg.find("<level>"), std::string::npos);
}

// A log axis has no place for 0 or less: such points are left out, the others drawn, and the
// decades between them labelled.
TEST(SvgPlot, LogAxisLeavesOutValuesItCannotShow) {
  SvgPlot plot("gold per second", "minutes", "gold/s", true);
  plot.Add({"world", {{0, 0}, {1, 10}, {2, -5}, {3, 1000}}});
  const std::string svg = plot.ToSvg();
  const auto points = svg.find("points=\"");
  ASSERT_NE(points, std::string::npos);
  // The search text points=" is 8 characters long, so the list starts 8 past the match and runs up
  // to the next quote.
  const std::string list = svg.substr(points + 8, svg.find('"', points + 8) - points - 8);
  // Each point is written as x,y, so the commas count the points: 10 and 1000 stay, 0 and -5 go.
  EXPECT_EQ(Count(list, ","), 2u) << list;
  // The brackets around the label keep 10 from matching inside 100.
  for (const char* label : {">10<", ">100<", ">1k<"}) EXPECT_NE(svg.find(label), std::string::npos) << label;
}

TEST(SvgPlot, StepsHoldEachValueUntilTheNextPoint) {
  SvgPlot plot("level", "t", "level");
  plot.Add({"world", {{0, 1}, {10, 2}}, true});
  const std::string svg = plot.ToSvg();
  const auto points = svg.find("points=\"");
  const std::string list = svg.substr(points + 8, svg.find('"', points + 8) - points - 8);
  EXPECT_EQ(Count(list, ","), 3u) << list;  // start, the corner at the old value, the new value
}

TEST(SvgPlot, EmptyPlotIsStillADocument) {
  const std::string svg = SvgPlot("nothing yet", "x", "y", true).ToSvg();
  // Searching backwards from position 0 can match only at the very start.
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("nothing yet"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace

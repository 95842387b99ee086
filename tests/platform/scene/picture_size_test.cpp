/*
 * Writes small SVG texts to a temporary file one at a time and checks what ReadPictureSize reports
 * for each. A table row holds the text, whether a size can be read from it and the expected whole
 * pixels. The rows cover number formats, the fall back to the view box, and input that has to be
 * refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/sprite.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

struct SvgCase {
  const char* what;
  const char* text;
  bool readable;
  int width, height;
};

TEST(PictureSize, SvgSizesComeFromWidthAndHeightElseTheViewBox) {
  // Fractions round to the nearest pixel: 99.6px gives 100 and 10.4px gives 10. A lone width is
  // not mixed with the view box, so width 30 over a 12 by 18 box gives 12 by 18.
  const std::vector<SvgCase> cases{
      {"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", true, 120, 80},
      {"px and fractions", R"(<svg width="99.6px" height="10.4px" viewBox="0 0 1 1">)", true, 100, 10},
      {"spaces around the sign", "<svg\n  width = \"64\"\theight=\"32\">", true, 64, 32},
      {"a stroke width is not the width", R"(<svg stroke-width="3" viewBox="0 0 40 50">)", true, 40, 50},
      {"view box when the size is zero", R"(<svg width="0" height="0" viewBox="-5 -5 30 20">)", true, 30, 20},
      {"only a width", R"(<svg width="30" viewBox="0 0 12 18">)", true, 12, 18},
      {"the svg element after a prolog", "<?xml version=\"1.0\"?>\n<svg width=\"7\" height=\"9\"><rect width=\"1\"/>",
       true, 7, 9},
      {"single quotes are not read", "<svg width='5' height='5'>", false, 0, 0},
      {"an unclosed value", R"(<svg width="5 height="5>)", false, 0, 0},
      {"no size at all", "<svg>", false, 0, 0},
      {"no svg element", R"(<html width="5" height="5">)", false, 0, 0},
      {"a tag that never ends", R"(<svg width="5" height="5")", false, 0, 0},
  };
  testing_support::TempDir dir;
  for (const SvgCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "picture.svg";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read back.
    std::ofstream(file) << c.text;
    int width = 0, height = 0;
    EXPECT_EQ(ReadPictureSize(file, width, height), c.readable);
    if (c.readable) {
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    }
  }
}

}  // namespace
}  // namespace platform

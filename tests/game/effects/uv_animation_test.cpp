/*
 * Runs UVAnimation::Scroll over a table of starts, times and speeds: y grows by seconds times
 * speed, and x, width and height keep their values.
 */
#include "game/effects/uv_animation.h"

#include <gtest/gtest.h>

namespace {

TEST(UVAnimation, ScrollMovesTheRectangleUpAndWrapsPastOneTextureHeight) {
  struct Case {
    const char* name;
    float startY;
    float seconds;
    float speed;
    float expectedY;
  };
  // 0.9 + 0.5 * 0.4 = 1.1 gives 0, not the remainder 0.1, while 0.5 + 0.5 is exactly 1 and stays.
  const Case cases[] = {
      {"moves by time times speed", 0.2f, 0.5f, 0.4f, 0.4f},
      {"exactly one stays", 0.5f, 1.0f, 0.5f, 1.0f},
      {"past one restarts at zero", 0.9f, 0.5f, 0.4f, 0.0f},
      {"no time, no move", 0.3f, 0.0f, 2.0f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UvRect rect{0.25f, c.startY, 2.0f, 0.5f};
    UVAnimation::Scroll(rect, c.seconds, c.speed);
    EXPECT_FLOAT_EQ(rect.y, c.expectedY);
    EXPECT_EQ(rect.x, 0.25f);
    EXPECT_EQ(rect.width, 2.0f);
    EXPECT_EQ(rect.height, 0.5f);
  }
}

}  // namespace

/*
 * Checks two pieces of display logic that need no scene. ComputeRichTextDisplay turns a format and
 * a value into a text and visibility flags, looking up "@" references through a callback that is
 * backed by a map here. FillAnimation moves a fill towards a target as time is passed to Advance,
 * and it remembers its targets, so the order of Retarget and Advance matters.
 */
#include "framework/binding/rich_text_display.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "framework/binding/fill_animation.h"

namespace {

// An empty optional in text or container means that the result says nothing about it, which
// differs from an empty text or a hidden container.
struct Case {
  const char* format;
  std::optional<std::string> value;
  bool enabled;
  std::optional<std::string> text;
  std::optional<bool> container;
};

TEST(RichTextDisplayTest, FollowsTheFormatRules) {
  const std::map<std::string, std::string, std::less<>> texts{{"ui.title", "SORRY!"}, {"ui.blank", ""}};
  auto read = [&](std::string_view path) {
    const auto found = texts.find(path);
    return found == texts.end() ? std::string() : found->second;
  };
  // "@ui.{0}" with "title" becomes "@ui.title", which the lookup turns into "SORRY!". With "blank"
  // the text is empty but stays enabled, and only the container is hidden.
  const Case cases[] = {
      {"{0}", std::nullopt, false, std::nullopt, std::nullopt},
      {"{0}", "", false, std::nullopt, std::nullopt},
      {"{0}", "12", true, "12", std::nullopt},
      {"x{0}", "2", true, "x2", std::nullopt},
      {"LEVEL {0}!", "3", true, "LEVEL 3!", std::nullopt},
      {"1", "raw", true, "raw", std::nullopt},
      {"@ui.{0}", "title", true, "SORRY!", true},
      {"@ui.{0}", "blank", true, "", false},
      {"{0}", "@ui.title", true, "SORRY!", true},
      {"<color=#ffcc00>{0}</color>", "5", true, "<color=#ffcc00>5</color>", std::nullopt},
  };
  for (const Case& c : cases) {
    const RichTextDisplay display = ComputeRichTextDisplay(c.format, c.value, read);
    const std::string label = std::string(c.format) + " / " + c.value.value_or("<null>");
    EXPECT_EQ(display.textEnabled, c.enabled) << label;
    EXPECT_EQ(display.text, c.text) << label;
    EXPECT_EQ(display.containerShown, c.container) << label;
  }
}

TEST(FillAnimationTest, EasesLinearlyFromThePreviousTargetAndEndsExactly) {
  FillAnimation fill{.length = 1.0f};
  fill.Retarget(0.5f);
  EXPECT_FLOAT_EQ(fill.Advance(0.5f), 0.25f);
  fill.Retarget(1.0f);  // from the previous target, not from 0.25
  EXPECT_FLOAT_EQ(fill.Fill(), 0.5f);
  // A quarter of the way from 0.5 to 1.0: 0.5 + 0.25 * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(fill.Advance(0.25f), 0.625f);
  EXPECT_FLOAT_EQ(fill.Advance(2.0f), 1.0f);
  EXPECT_FALSE(fill.Running());
}

TEST(FillAnimationTest, TheSameTargetAgainNeitherRestartsNorJumps) {
  FillAnimation fill{.length = 1.0f};
  fill.Retarget(0.8f);
  fill.Advance(0.5f);
  // Had this restarted the animation, the next step would not reach 0.75 * 0.8 = 0.6.
  fill.Retarget(0.8f);
  EXPECT_FLOAT_EQ(fill.Fill(), 0.4f);
  EXPECT_FLOAT_EQ(fill.Advance(0.25f), 0.6f);
}

TEST(FillAnimationTest, ClampsTargetsAndJumpsWithoutALength) {
  // With no length, the first Advance lands on the target, clamped into 0 to 1.
  FillAnimation fill{.length = 0.0f};
  fill.Retarget(3.0f);
  EXPECT_FLOAT_EQ(fill.Advance(0.016f), 1.0f);
  fill.Retarget(-2.0f);
  EXPECT_FLOAT_EQ(fill.Advance(0.016f), 0.0f);
}

}  // namespace

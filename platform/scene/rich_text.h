#pragma once
// Colour tags in displayed text: "<color=#RRGGBB>…</color>" and "<color=#RRGGBBAA>…</color>",
// nested. Unknown or broken tags are kept as plain text so nothing a player should read vanishes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct TextRun {
  std::string text;
  Color color;
};

// Splits text into runs of one colour each; `base` colours text outside any tag.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its colour tags.
std::string StripRichText(std::string_view text);

}  // namespace platform

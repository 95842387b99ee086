#pragma once
// TextRenderer: a line of text in the world (floating labels over buildings). The text may carry
// colour tags, "<color=#RRGGBB>…</color>", which RichText parses.

#include <string>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

class TextRenderer : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 0.5f;  // line height in world units
  TextAlign align = TextAlign::Center;
  int sortingOrder = 0;
  bool bold = false;
};

}  // namespace platform

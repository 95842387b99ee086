#pragma once
// Text: a block of text in its rectangle, drawn with the game's rounded face (regular or bold).
//
// `fontSize` is the line height's font size in canvas units. With `wrap`, lines break at spaces to
// fit the width (explicit "\n" always breaks); without it a line runs past the rectangle.
// With `bestFit` the size shrinks from `fontSize` down to `minSize` until the whole text fits the
// rectangle. `richText` reads "<color=#RRGGBB>…</color>" tags (RichText); without it tags show as
// typed. `outline` draws a dark rim behind the letters so text reads over the busy board.
// An empty text draws nothing.

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Regular, Bold };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  FontStyle fontStyle = FontStyle::Regular;
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10.0f;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool outline = false;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.7f};
  float outlineWidth = 3.0f;  // canvas units

  // Horizontal part of the alignment: 0 left, 1 centre, 2 right; vertical: 0 top, 1 middle, 2 bottom.
  int HorizontalAlign() const { return static_cast<int>(alignment) % 3; }
  int VerticalAlign() const { return static_cast<int>(alignment) / 3; }
};

}  // namespace platform

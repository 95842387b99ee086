#pragma once
// VerticalLayoutGroup: stacks the active children of its object from the top down, `spacing` apart,
// inside `padding`. Each child keeps its own height (its RectTransform's sizeDelta.y); with
// `controlChildWidth` it is stretched to the inner width, otherwise it keeps its width and is placed
// by `childAlignment` (left, centre, right). With `fitHeight` the group's own height becomes the
// stacked height (the content of a scroll list). Children are placed every frame before layout;
// LayoutNow places them at once (after adding items) so their rectangles read right immediately.

#include "platform/scene/component.h"

namespace platform {

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class HorizontalAlignment { Left, Center, Right };

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;
  LayoutPadding padding;
  HorizontalAlignment childAlignment = HorizontalAlignment::Center;
  bool controlChildWidth = true;
  bool fitHeight = true;

  // Places the children (anchors at the top, pivots at their top edge) and, with fitHeight, sizes
  // the group. The total stacked height in canvas units.
  float LayoutNow();
};

}  // namespace platform

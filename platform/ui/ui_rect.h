#pragma once
// UIRect: an axis-aligned rectangle in screen pixels (origin top-left, y down), as widgets are laid
// out and hit tested.

#include <algorithm>

#include "platform/core/vector.h"

namespace platform {

struct UIRect {
  float x = 0.0f;  // left
  float y = 0.0f;  // top
  float width = 0.0f;
  float height = 0.0f;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the right and bottom edges so two touching rectangles never both contain a point.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool Empty() const { return width <= 0.0f || height <= 0.0f; }
  UIRect Intersect(const UIRect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  bool operator==(const UIRect&) const = default;
};

}  // namespace platform

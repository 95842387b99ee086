#pragma once
// SpriteRenderer: draws a sprite at its object's position.
// Drawing order: lower sortingOrder first; equal orders draw the farther (higher z) first, then in
// scene order. `drawSize`, when set, replaces the sprite's own world size (sliced or tiled pictures).

#include <optional>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/sprite.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  int sortingOrder = 0;
  Color color = Color::White();
  std::optional<Vector2> drawSize;
  bool flipX = false;

  // World size before the object's scale.
  Vector2 Size() const {
    if (drawSize) return *drawSize;
    return sprite ? sprite->WorldSize() : Vector2{};
  }
};

}  // namespace platform

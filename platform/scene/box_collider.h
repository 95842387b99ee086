#pragma once
// BoxCollider: a rectangle in the XY plane, centred on its object's position plus `offset`, for
// hit tests. Its size follows the object's world scale.

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

class BoxCollider : public Component {
 public:
  Vector2 size{1.0f, 1.0f};
  Vector2 offset{};

  bool Contains(Vector2 point) const {
    Vector3 centre = Object().Position();
    Vector3 scale = Object().LossyScale();
    float hw = std::abs(size.x * scale.x) * 0.5f;
    float hh = std::abs(size.y * scale.y) * 0.5f;
    float cx = centre.x + offset.x * scale.x;
    float cy = centre.y + offset.y * scale.y;
    return point.x >= cx - hw && point.x <= cx + hw && point.y >= cy - hh && point.y <= cy + hh;
  }
};

}  // namespace platform

/*
 * Finds an object's rect transform and computes where a widget lands on the screen. Place() works
 * out the size in canvas units, finds the pivot's screen point, then spreads the scaled size
 * around it. It changes no member, so the caller has to store the result.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/scene/scene_object.h"

namespace platform {

RectTransform* RectTransform::Of(const SceneObject& object) {
  const auto& comps = object.Components();
  // The exact type match makes the static_cast valid and spares the search through the components.
  if (!comps.empty() && typeid(*comps.front()) == typeid(RectTransform)) {
    return comps.front()->IsDestroyed() ? nullptr : static_cast<RectTransform*>(comps.front().get());
  }
  return object.GetComponent<RectTransform>();
}

RectTransform::Placement RectTransform::Place(const UIRect& parent, Vector2 parentScale, Vector2 localScale) const {
  Vector2 parentUnits{parentScale.x > 0 ? parent.width / parentScale.x : 0.0f,
                      parentScale.y > 0 ? parent.height / parentScale.y : 0.0f};
  Vector2 size{(anchorMax.x - anchorMin.x) * parentUnits.x + sizeDelta.x,
               (anchorMax.y - anchorMin.y) * parentUnits.y + sizeDelta.y};
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};

  // The reference point between the anchors that the pivot follows, in parent fractions (y up).
  float refX = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float refY = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  float pivotX = parent.x + refX * parent.width + anchoredPosition.x * parentScale.x;
  // Subtracting turns y up into y down: with bottom 1000, height 1000, refY 0.5, offset 10 and
  // scale 2, the pivot lands at 480.
  float pivotY = parent.Bottom() - refY * parent.height - anchoredPosition.y * parentScale.y;

  Vector2 scale{parentScale.x * localScale.x, parentScale.y * localScale.y};
  // A negative scale still gives a positive width, while the returned scale keeps its sign.
  float w = size.x * std::abs(scale.x);
  float h = size.y * std::abs(scale.y);
  Placement out;
  out.rect = {pivotX - pivot.x * w, pivotY - (1.0f - pivot.y) * h, w, h};
  out.scale = scale;
  out.size = size;
  return out;
}

}  // namespace platform

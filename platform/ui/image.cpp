/*
 * Bounds the fill amount and fits the rectangle to the sprite's pixels through sizeDelta.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// NaN is tested first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  RectTransform* rt = Rect();
  if (!sprite || !rt) return;
  // sizeDelta is what the anchors do not already stretch.
  Vector2 stretched = rt->RectSize() - rt->sizeDelta;
  if (rt->anchorMin.x == rt->anchorMax.x) stretched.x = 0;
  if (rt->anchorMin.y == rt->anchorMax.y) stretched.y = 0;
  // If the anchors already stretch the width to 300, a sprite 200 wide needs a sizeDelta of -100.
  rt->sizeDelta = Vector2{static_cast<float>(sprite->pixelWidth), static_cast<float>(sprite->pixelHeight)} - stretched;
}

}  // namespace platform

/*
 * Multiplies a graphic's colour by its tint, channel by channel, and looks up the rect transform
 * beside it.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Color Graphic::TintedColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::Rect() const { return Object().GetComponent<RectTransform>(); }

}  // namespace platform

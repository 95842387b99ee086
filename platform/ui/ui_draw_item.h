#pragma once
// UIDrawItem: one graphic to draw, in drawing order, with everything the painter needs already
// resolved (screen rectangle, clip, colour with group opacity, scale).

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Graphic;
class Image;
class Text;

struct UIDrawItem {
  Graphic* graphic = nullptr;
  Image* image = nullptr;  // exactly one of these two is set
  Text* text = nullptr;
  UIRect rect;
  UIRect clip;       // what may be drawn (the screen, or a scroll list's viewport)
  Color color;       // tinted colour times the group opacity
  float scale = 1;   // screen pixels per canvas unit (vertical)
  float angle = 0;   // the object's own turn about the screen axis, degrees counter-clockwise
                     // (drawn for whole simple images: spinners; layout and hit tests ignore it)
};

}  // namespace platform

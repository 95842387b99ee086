#pragma once
// Image: draws a sprite (or a plain rectangle of `color` without one) in its rectangle.
//
//   Simple   the sprite stretched over the rectangle (or fitted, keeping its aspect, with
//            `preserveAspect`).
//   Sliced   a 9-patch: the `border` (left, bottom, right, top, in sprite pixels) keeps its size
//            (times the canvas scale) and the middle stretches; borders never exceed half the rect.
//   Filled   only the part `fillAmount` (0..1) of the picture is drawn: growing rightwards
//            (Horizontal, `fillOrigin` 0 = left, 1 = right), upwards (Vertical, 0 = bottom, 1 = top)
//            or as a pie (Radial360, starting at `fillOrigin` 0 = bottom, 1 = right, 2 = top,
//            3 = left, clockwise unless `fillClockwise` is false).

#include "platform/scene/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct ImageBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Image : public Graphic {
 public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  ImageBorder border;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a NaN reads as empty.
  void SetFillAmount(float amount);

  // Sets the rect transform's size to the sprite's pixel size (canvas units = sprite pixels).
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform

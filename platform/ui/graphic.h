#pragma once
// Graphic: a widget that draws something (Image, Text). Its drawn colour is `color` times the tint
// a Selectable gives it (pressed, disabled) times the opacity of the CanvasGroups above it.
// `raycastTarget` makes it catch the pointer: only graphics are hit, and a hit graphic stops the
// pointer from reaching the world even when nothing on it reacts.

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Set by a Selectable targeting this graphic; white when none does.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // `color` times the tint (before group opacity).
  Color TintedColor() const;

  // Whether a screen point inside the graphic's rectangle catches the pointer; a graphic with
  // see-through parts (an overlay with holes) answers false there.
  virtual bool CatchesPointerAt(Vector2 /*screenPoint*/) const { return true; }

  // The rect transform of the same object, or null.
  RectTransform* Rect() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace platform

#pragma once
// PointerHandler: a widget component that reacts to the pointer. UISystem finds the topmost
// raycast-target Graphic under a press and hands the press to the nearest handler on that object
// or above it that handles presses (a non-interactable button still takes the press and does
// nothing with it, so a panel behind it does not react); a drag goes to the nearest one above that
// handles drags.
//
// A press: OnPointerDown, then exactly one of
//   OnPointerClick  released over the same handler without having become a drag;
//   OnPointerCancel released elsewhere, or the press turned into a drag (a scroll list took it);
// and OnPointerUp after either. A drag: OnBeginDrag, OnDrag per frame that moved, OnEndDrag.
// Positions and deltas are screen pixels (y down).

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace platform {

class PointerHandler : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(Vector2 /*position*/) {}
  virtual void OnPointerUp(Vector2 /*position*/) {}
  virtual void OnPointerClick(Vector2 /*position*/) {}
  virtual void OnPointerCancel() {}

  virtual void OnBeginDrag(Vector2 /*position*/) {}
  virtual void OnDrag(Vector2 /*position*/, Vector2 /*delta*/) {}
  virtual void OnEndDrag(Vector2 /*position*/) {}
};

}  // namespace platform

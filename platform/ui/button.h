#pragma once
// Button: calls its onClick listeners when a press that began on it is released on it while it is
// interactable. A press released elsewhere, or turned into a scroll, clicks nothing.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  void OnPointerClick(Vector2 position) override;
  // What a click does, for code that presses the button itself.
  void Click();
};

}  // namespace platform

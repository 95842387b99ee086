/*
 * Pointer clicks and clicks from code both invoke onClick only while IsInteractable() holds.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerClick(Vector2) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform

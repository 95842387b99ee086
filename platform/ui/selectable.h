#pragma once
// Selectable: the shared part of Button and Toggle — the interactable flag and the tints it puts on
// its target graphic (normal, pressed while held, disabled when not interactable or when a
// CanvasGroup above says so, as of the frame's layout). The target graphic is the Graphic on the
// same object unless set.

#include "platform/core/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

struct SelectableColors {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public PointerHandler {
 public:
  SelectableColors colors;
  ComponentRef<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable and not switched off by a CanvasGroup above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  bool HandlesPress() const override { return true; }
  void OnPointerDown(Vector2 position) override;
  void OnPointerUp(Vector2 position) override;
  void OnPointerCancel() override;

  void Awake() override;

  // Called by the layout each frame: whether the CanvasGroups above allow interaction, and the
  // graphic on the same object (the default target). The tint follows at once.
  void SetLayoutState(bool groupsAllow, Graphic* ownGraphic);

 protected:
  Graphic* Target() const;
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool groupsAllow_ = true;
};

}  // namespace platform

/*
 * Keeps the pressed state and turns it, together with interactability, into a tint on the target
 * graphic. Pointer events and SetInteractable() recolour through ApplyTint(), while
 * SetLayoutState() brings in what the groups allow and recolours by the same order: disabled
 * first, then pressed, then normal.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a press in progress, so enabling the widget again does not show it as still held.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && groupsAllow_ && IsActiveAndEnabled(); }

void Selectable::SetLayoutState(bool groupsAllow, Graphic* ownGraphic) {
  groupsAllow_ = groupsAllow;
  if (!groupsAllow) pressed_ = false;
  Graphic* g = targetGraphic.Get();
  // Uses the graphic handed in by the layout, which saves Target()'s component search.
  if (!g) g = ownGraphic;
  if (!g) return;
  g->SetTint(!IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

void Selectable::OnPointerDown(Vector2) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(Vector2) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerCancel() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Awake() { ApplyTint(); }

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Object().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = Target();
  if (!g) return;
  if (!IsInteractable()) {
    g->SetTint(colors.disabled);
  } else {
    g->SetTint(pressed_ ? colors.pressed : colors.normal);
  }
}

}  // namespace platform

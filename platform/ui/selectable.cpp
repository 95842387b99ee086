#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const SceneObject* o = &Object(); o; o = o->Parent()) {
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
  }
  return true;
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

// Groups above may switch interaction off at any time; the tint follows within the frame.
void Selectable::LateUpdate() { ApplyTint(); }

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

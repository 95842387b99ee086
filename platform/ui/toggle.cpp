/*
 * Keeps one boolean, shows it by switching two scene objects on and off, and tells the group
 * before its own listeners, so a listener that hears true finds the group's other toggles already
 * off.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/toggle_group.h"

namespace platform {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) {
    ShowState();
    return;
  }
  // Only a notifying switch-off is refused; a silent one passes, so restoring state can turn the
  // group's last toggle off.
  if (!on && group_ && !group_->allowSwitchOff && notify && group_->ActiveToggle() == this) {
    // The one toggle on in a group that needs one stays on.
    return;
  }
  isOn_ = on;
  ShowState();
  if (on && group_) group_->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->UnregisterToggle(*this);
  group_ = group;
  if (group_) {
    group_->RegisterToggle(*this);
    // A toggle that joins while on wins: one already on in the new group goes off.
    if (isOn_) group_->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(Vector2) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::ShowState() {
  if (SceneObject* on = graphic.Get()) on->SetActive(isOn_);
  if (SceneObject* off = offGraphic.Get()) off->SetActive(!isOn_);
}

}  // namespace platform

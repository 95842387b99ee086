/*
 * Holds plain pointers to its toggles and writes their state directly instead of through SetIsOn,
 * so switching them off neither meets the rule that one must stay on nor calls back into the
 * group.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A copy: a listener may move toggles between groups.
  auto others = toggles_;
  for (Toggle* t : others) {
    if (t == &toggle || !t->IsOn()) continue;
    t->isOn_ = false;
    t->ShowState();
    t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff() {
  auto all = toggles_;
  for (Toggle* t : all) {
    if (!t->IsOn()) continue;
    t->isOn_ = false;
    t->ShowState();
    t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::OnDestroy() {
  // Toggles can outlive the group; clearing their back pointer keeps later SetIsOn and SetGroup
  // calls from reaching it.
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace platform

#pragma once
// Toggle: an on/off switch. A click flips it (within a group: switches it on and the others off).
// `graphic`, when set, is shown while on; `offGraphic` while off (tabs that swap pictures).
// onValueChanged runs after every change of IsOn, with the new value.

#include "platform/scene/object_ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  ObjectRef graphic;
  ObjectRef offGraphic;

  bool IsOn() const { return isOn_; }
  // Sets the value; `notify` false changes it silently (restoring saved state).
  void SetIsOn(bool on, bool notify = true);

  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(Vector2 position) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void ShowState();

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace platform

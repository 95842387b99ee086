#pragma once
// Slider: a value between `minValue` and `maxValue` shown as a bar. The `fill` object (a widget
// below the slider) covers the slider from its left edge to the value's fraction of its width,
// so the bar grows rightwards as the value rises. Display only: the pointer does not move it.
// onValueChanged runs after every change of Value, with the new value.

#include "platform/scene/object_ref.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Slider : public Component {
 public:
  UIEvent<float> onValueChanged;
  ObjectRef fill;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Sets the range (a reversed one is put in order) and keeps the value inside it.
  void SetRange(float minValue, float maxValue);

  float Value() const { return value_; }
  // Clamped to the range; a NaN leaves the value as it is.
  void SetValue(float value, bool notify = true);
  // The value as a fraction of the range, 0..1 (0 for an empty range).
  float NormalizedValue() const;

  void Awake() override { ShowValue(); }

 private:
  void ShowValue();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace platform

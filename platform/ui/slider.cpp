/*
 * Keeps a value inside its range and shows it by moving the fill's right anchor. Range changes
 * also go through SetValue(), so clamping and redrawing happen in one place.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  if (minValue > maxValue) std::swap(minValue, maxValue);
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Clamps the old value to the new range without invoking onValueChanged: 8 becomes 5 in a range
  // of 0 to 5.
  SetValue(value_, false);
}

void Slider::SetValue(float value, bool notify) {
  if (std::isnan(value)) return;
  const float clamped = std::clamp(value, minValue_, maxValue_);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Runs even when the value is unchanged, since a new range alone moves the bar.
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  const float span = maxValue_ - minValue_;
  return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::ShowValue() {
  SceneObject* object = fill.Get();
  RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
  if (!rect) return;
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {NormalizedValue(), 1.0f};
  // With no extra size or offset, the anchors alone set the bar's edges.
  rect->sizeDelta = {};
  rect->anchoredPosition = {};
}

}  // namespace platform

#pragma once
// RectPositionBinding: moves its widget to (-25, 220) when the value is true and to (0, 220)
// when false (a badge that makes room for a second one): the anchored position of its
// RectTransform, or the local position of an object without one.
//
// Template form: { "type": "RectPositionBinding", "path": "..." }

#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/ui/rect_transform.h"

class RectPositionBinding : public TypedComponentBinding<platform::SceneObject, bool> {
 public:
  static constexpr std::string_view TypeName = "RectPositionBinding";

 protected:
  void OnValueChanged(const bool& value) override {
    const platform::Vector2 position{value ? -25.0f : 0.0f, 220.0f};
    if (auto* rect = component->GetComponent<platform::RectTransform>()) {
      rect->anchoredPosition = position;
    } else {
      component->SetLocalPosition(platform::Vector3{position.x, position.y, 0.0f});
    }
  }
};

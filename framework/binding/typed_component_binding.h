#pragma once
// TypedComponentBinding<TComponent, TData>: a binding that drives the TComponent on its own object
// (the object itself for TComponent = SceneObject) with values of type TData.
//
// Value pipeline, for every value of the path:
// 1. A text that is a resource reference ("@Sprites/icon_gold") goes to ProcessValueString, which
//    loads the resource (LoadResource) and publishes it at the binding's own path in place of the
//    reference; the change notification then delivers the loaded value here and to every other
//    observer of the path. A reference whose path would leave the resources folder, or that loads
//    nothing, changes nothing.
// 2. A sprite goes to ProcessValueSprite (bindings that show sprites as they are refuse it).
// 3. Without an index path the value is read as TData (a TData as it is, anything else by the
//    binding's conversion, which throws the binding's cast error) and shown with OnValueChanged.
// 4. With an index path (a format with one "{0}"), the value (a text or 32-bit number) fills the
//    placeholder and the value at that path of the context is shown instead.

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/binding/component_binding.h"
#include "framework/binding/resource_reference.h"
#include "framework/binding/value_format.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

template <class TComponent, class TData>
class TypedComponentBinding : public ComponentBinding {
 public:
  // The driven widget, or null when the object has none.
  TComponent* GetComponent() const { return component; }

  void Awake() override {
    FetchComponent();
    ComponentBinding::Awake();
  }

 protected:
  // What a reference names; null when nothing loads (nothing is then published).
  virtual DataValue LoadResource(std::string_view /*resourcePath*/) { return {}; }
  virtual DataValue LoadResource(const platform::SpriteRef& /*sprite*/) { return {}; }

  virtual void OnValueChanged(const TData& value) = 0;

  virtual bool ProcessValueString(const std::string& newValue) {
    const auto referenced = ReferencedPath(newValue);
    if (!referenced) return false;
    if (!IsSafeResourcePath(*referenced)) {
      platform::LogWarning("Binding '" + ContextPath() + "': refused the reference '" + newValue + "'");
      return true;
    }
    DataValue loaded = LoadResource(*referenced);
    if (!loaded.IsNull() && ComponentContext()) ComponentContext()->SetValue(ContextPath(), std::move(loaded));
    return true;
  }

  virtual bool ProcessValueSprite(const platform::SpriteRef& newValue) {
    if (!newValue) return false;
    DataValue loaded = LoadResource(newValue);
    if (loaded.IsNull()) return true;
    if (ComponentContext()) ComponentContext()->SetValue(ContextPath(), loaded);
    OnValueChanged(loaded.ConvertTo<TData>());
    return true;
  }

  void OnBindingValueChangedEvent(const DataValue& newValue) override {
    if (const auto* text = newValue.TryGet<std::string>(); text != nullptr && ProcessValueString(*text)) return;
    if (const auto* sprite = newValue.TryGet<platform::SpriteRef>(); sprite != nullptr && ProcessValueSprite(*sprite)) return;
    if (indexPath.empty()) {
      if (const TData* exact = newValue.TryGet<TData>()) {
        OnValueChanged(*exact);
      } else if (const BindingObject* observed = GetBindingObject()) {
        OnValueChanged(observed->GetValue<TData>());
      }
      return;
    }
    std::string lookup;
    if (const auto* text = newValue.TryGet<std::string>()) {
      lookup = FormatWithValue(indexPath, *text);
    } else if (const auto* number = newValue.TryGet<std::int32_t>()) {
      lookup = FormatWithValue(indexPath, std::to_string(*number));
    }
    if (ComponentContext()) OnValueChanged(ComponentContext()->template GetValue<TData>(lookup));
  }

  TComponent* component = nullptr;

 private:
  void FetchComponent() {
    if constexpr (std::is_same_v<TComponent, platform::SceneObject>) {
      component = &Object();
    } else {
      component = Object().template GetComponent<TComponent>();
    }
  }
};

#pragma once
// BindingObject: follows one path of one context for a widget binding. It keeps the last value
// the node announced and passes every change on to its own listeners.
//
// Lifetime: it registers a handler of its own on the context's node, so it deregisters when it
// is destroyed (or on OnDestroy) and cannot be copied or moved. It holds its context shared.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/binding/context.h"
#include "framework/binding/data_value.h"
#include "framework/services/shared_callback.h"

class BindingObject {
 public:
  using Callback = SharedCallback<void(const DataValue&)>;

  BindingObject();
  ~BindingObject();
  BindingObject(const BindingObject&) = delete;
  BindingObject& operator=(const BindingObject&) = delete;

  // Stores both, registers on the path and takes the node's current value. A second Init moves
  // the registration instead of adding one.
  void Init(std::string path, std::shared_ptr<Context> context);

  // Appends `cb`, then calls every registered callback (not only the new one) with the current value.
  void RegisterValueChangedListener(Callback cb);
  // Removes one registration of `cb` (the most recent).
  void DeregisterValueChangedListener(const Callback& cb);

  // Moves the registration to `path` and takes that node's current value.
  void SetPath(std::string path);
  // Moves the registration to the same path in `context`; the value stays what it was until the
  // next change there.
  void SetContext(std::shared_ptr<Context> context);
  // Deregisters from the context.
  void OnDestroy();

  const DataValue& GetValue() const { return value; }
  // The value as T: T's default for null, else the standard value conversion; nothing when the
  // conversion fails in any way (the dynamic read of a binding that may not convert).
  template <class T>
  std::optional<T> TryGetValue() const;
  // As TryGetValue, but a failed conversion throws InvalidCastError
  // "Can't cast value '<value>' of binding '<path>' to type '<T>'".
  template <class T>
  T GetValue() const;

  bool isInited() const { return inited; }
  const std::string& Path() const { return path; }
  const std::shared_ptr<Context>& TargetContext() const { return targetContext; }

 private:
  void OnValueChanged(const DataValue& newValue);
  void Register();
  void Deregister();
  [[noreturn]] void ThrowCastError(const std::string& typeName) const;

  std::string path;
  std::shared_ptr<Context> targetContext;
  DataValue value;
  std::vector<Callback> onValueChangedEvent;
  bool inited = false;
  bool registered = false;
  DataNode::Listener handler;
};

template <class T>
std::optional<T> BindingObject::TryGetValue() const {
  try {
    return value.ConvertTo<T>();
  } catch (const ValueConversionError&) {
    return std::nullopt;
  }
}

template <class T>
T BindingObject::GetValue() const {
  if (std::optional<T> converted = TryGetValue<T>()) return *std::move(converted);
  ThrowCastError(DataTypeName<T>());
}

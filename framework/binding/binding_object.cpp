/*
 * Links one context node to a list of callbacks through a single handler. A change at the node
 * reaches the handler, which stores the value and then passes it on. Moving to another path or
 * context drops the old registration first, and the registered flag keeps the two in step.
 */
#include "framework/binding/binding_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

BindingObject::BindingObject() : handler([this](const DataValue& newValue) { OnValueChanged(newValue); }) {}

BindingObject::~BindingObject() { Deregister(); }

void BindingObject::Init(std::string path_, std::shared_ptr<Context> context) {
  // Must come before the assignments: deregistering uses the old path and context to find the node
  // that holds the handler.
  Deregister();
  path = std::move(path_);
  targetContext = std::move(context);
  if (targetContext) {
    value = targetContext->RegisterListener(path, handler);
    registered = true;
  }
  inited = true;
}

void BindingObject::OnValueChanged(const DataValue& newValue) {
  value = newValue;
  // A copy: a callback may register or deregister callbacks while it runs.
  const std::vector<Callback> callbacks = onValueChangedEvent;
  for (const Callback& cb : callbacks) cb(value);
}

void BindingObject::RegisterValueChangedListener(Callback cb) {
  if (!cb) return;
  onValueChangedEvent.push_back(std::move(cb));
  const std::vector<Callback> callbacks = onValueChangedEvent;
  // Earlier callbacks run again too: with A present, adding B calls A, then B.
  for (const Callback& each : callbacks) each(value);
}

void BindingObject::DeregisterValueChangedListener(const Callback& cb) {
  const auto found = std::find(onValueChangedEvent.rbegin(), onValueChangedEvent.rend(), cb);
  // Converts the reverse position to a forward one: for [A, B, A], removing A erases index 2.
  if (found != onValueChangedEvent.rend()) onValueChangedEvent.erase(std::next(found).base());
}

void BindingObject::SetPath(std::string path_) {
  Deregister();
  path = std::move(path_);
  if (targetContext) {
    // Stores the new node's value without calling the callbacks, so the caller has to deliver it.
    value = targetContext->RegisterListener(path, handler);
    registered = true;
  }
}

void BindingObject::SetContext(std::shared_ptr<Context> context) {
  Deregister();
  targetContext = std::move(context);
  Register();
}

void BindingObject::OnDestroy() { Deregister(); }

void BindingObject::Register() {
  if (!targetContext || registered) return;
  targetContext->RegisterListener(path, handler);
  registered = true;
}

void BindingObject::Deregister() {
  // The flag makes repeated calls harmless, as when OnDestroy is followed by the destructor.
  if (!targetContext || !registered) return;
  targetContext->DeregisterListener(path, handler);
  registered = false;
}

void BindingObject::ThrowCastError(const std::string& typeName) const {
  throw InvalidCastError(
      fmt::format("Can't cast value '{}' of binding '{}' to type '{}'", value.ToDisplayText(), path, typeName));
}

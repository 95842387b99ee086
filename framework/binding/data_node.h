#pragma once
// DataNode: one node of a binding context's tree — a name (one path segment), a value, the
// nodes below it in creation order, and the listeners told when its value changes.
//
// Contract:
// - A node's value only changes through SetValue, which ignores null and a value equal to the
//   stored one (DataValue's equality), so listeners hear about real changes only, once each.
// - Listeners run synchronously in registration order on a copy of the list taken when the
//   change is announced: one removed meanwhile is still called this time, one added is not. An
//   error raised by a listener propagates out of SetValue; the value is already stored and the
//   listeners after it are not called.
// - Only the node's own listeners run, never those of its parent or children.
// - Nodes are never removed, so references to them stay valid as long as their context lives.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/data_value.h"
#include "framework/services/shared_callback.h"

class DataNode {
 public:
  // Removal finds a listener by identity, so keep the SharedCallback you registered.
  using Listener = SharedCallback<void(const DataValue&)>;

  static constexpr char pathSeparator = '.';

  explicit DataNode(std::string nodeId, DataNode* parent = nullptr);
  DataNode(const DataNode&) = delete;
  DataNode& operator=(const DataNode&) = delete;

  const std::string& NodeId() const { return nodeId; }
  DataNode* Parent() const { return parent; }
  const std::vector<std::unique_ptr<DataNode>>& Children() const { return children; }

  // The first child with exactly this id, or null (nothing is created).
  DataNode* FindChild(std::string_view id) const;
  // The first child with exactly this id, created (null value) and appended when there is none.
  DataNode& GetOrCreateChild(std::string_view id);
  // Walks `path` segment by segment from this node, creating every missing node, so every path
  // resolves: "a.b" is the child b of the child a; "" is the child with the empty id; "a..b"
  // passes through a child with the empty id; a trailing "." adds nothing ("a." is a).
  DataNode& FindDataNode(std::string_view path);

  const DataValue& GetValue() const { return value; }
  // The value as T: unchanged when it is a T, T's default when null, else the standard value
  // conversion (DataValue). A pair of kinds that does not convert throws InvalidCastError
  // "Can't cast value '<value>' of node '<id>' to type '<T>'"; a text that is no number, or a
  // number out of range, throws ValueFormatError or ValueOverflowError as the conversion does.
  template <class T>
  T GetValue() const;
  // The type name of the last value set ("null" before any).
  std::string ValueTypeName() const { return value.TypeName(); }

  // Stores `newValue` and tells the listeners, unless it is null or equal to the stored value.
  void SetValue(DataValue newValue);

  void AddValueChangedListener(Listener listener);
  // Removes one registration of `listener`, the most recently added; false when there is none.
  bool RemoveValueChangedListener(const Listener& listener);
  std::size_t ValueChangedListenerCount() const { return onValueChanged.size(); }

  // Drops the value, the listeners and every child (with their subtrees): the node is as new.
  // Whoever held a child or listened must be gone already.
  void Clear();

 private:
  [[noreturn]] void ThrowCastError(const std::string& typeName) const;

  std::string nodeId;
  DataNode* parent;
  std::vector<std::unique_ptr<DataNode>> children;
  DataValue value;
  std::vector<Listener> onValueChanged;
};

template <class T>
T DataNode::GetValue() const {
  if constexpr (std::same_as<T, DataValue>) {
    return value;
  } else {
    if (const T* held = value.TryGet<T>()) return *held;
    try {
      return value.ConvertTo<T>();
    } catch (const InvalidCastError&) {
      ThrowCastError(DataTypeName<T>());
    }
  }
}

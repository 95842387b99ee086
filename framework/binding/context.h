#pragma once
// Context: one named tree of values that code publishes under dotted paths
// ("player.curr_soft_currency") and that observers follow by registering on a path.
//
// Every operation that takes a path resolves it from the root and creates the missing nodes
// (DataNode::FindDataNode), so no path is ever "not found": reading one that was never set
// gives null, and registering on it is how a view waits for a value yet to come. While the
// application runs the tree only grows; values are replaced but never cleared. Clear empties it
// for a restart of the application, once everything that showed its values is gone.
//
// Per-world copies. A value published for a world other than the first goes to the path
// followed by "." and the world's name: SetValue("x", 3, "Second") stores at x.Second and leaves
// x alone. The framework does not know the game's worlds, so it takes the name; the game's
// context maps its world enumeration to it (GameDataContext::SetValue).
//
// Main thread only; listeners run inside the publishing call.

#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/context_field.h"
#include "framework/binding/data_node.h"
#include "framework/binding/data_value.h"

class Context {
 public:
  explicit Context(std::string id);
  virtual ~Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const std::string& ContextId() const { return contextId; }
  // The root's id is "context." + the context id; the root has no parent.
  DataNode& Root() { return root; }
  const DataNode& Root() const { return root; }

  // Every value, node and listener dropped: the context is as new (a restart of the application).
  void Clear() { root.Clear(); }

  // Hook for subclasses to set themselves up; does nothing here.
  void Init() {}

  // Publishes `value` at `path` (for a non-empty `worldName`, at path + "." + worldName) by
  // DataNode::SetValue: null and equal values change nothing and notify nobody.
  virtual void SetValue(std::string_view path, DataValue value, std::string_view worldName);
  void SetValue(std::string_view path, DataValue value) { SetValue(path, std::move(value), {}); }

  // The value at `path` (null when never set). Never fails.
  virtual DataValue GetValue(std::string_view path);
  // The value at `path` as T (DataNode::GetValue<T>, with its conversion errors).
  template <class T>
  T GetValue(std::string_view path) {
    return GetDataNode(path).GetValue<T>();
  }

  // Adds `onValueChanged` to the node's listeners and returns the node's current value; nothing
  // is called now.
  virtual DataValue RegisterListener(std::string_view path, DataNode::Listener onValueChanged);
  // Removes one registration of `onValueChange` from the node (the most recent).
  virtual void DeregisterListener(std::string_view path, const DataNode::Listener& onValueChange);

  DataNode& GetDataNode(std::string_view path) { return root.FindDataNode(path); }

  // Publishes each element i (from 0) field by field under path + "." + i.
  template <HasContextFields T>
  void LoadObjectsIntoContext(std::string_view path, const std::vector<T>& objects);
  // Publishes each field of `fields` that is not null at path + "." + its name: single values
  // with SetValue, lists through StoreEnumerableInContext.
  void LoadObjectIntoContext(std::string_view path, const std::vector<ContextField>& fields);
  template <HasContextFields T>
  void LoadObjectIntoContext(std::string_view path, const T& data) {
    LoadObjectIntoContext(path, ContextFieldsOf(data));
  }
  // Logs "şşşşş " + `fieldName` as a debug line, then publishes each element j (from 0) as it
  // is at path + "." + j.
  void StoreEnumerableInContext(std::string_view path, const std::vector<DataValue>& data, std::string_view fieldName);
  void StoreFieldInContext(std::string_view path, DataValue data) { SetValue(path, std::move(data)); }

 private:
  std::string contextId;
  DataNode root;
};

template <HasContextFields T>
void Context::LoadObjectsIntoContext(std::string_view path, const std::vector<T>& objects) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    LoadObjectIntoContext(std::string(path) + DataNode::pathSeparator + std::to_string(i), objects[i]);
  }
}

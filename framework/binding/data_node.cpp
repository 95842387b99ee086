/*
 * Resolves dotted paths in a tree of nodes and tells listeners about new values. FindDataNode goes
 * through GetOrCreateChild, so a lookup also builds the nodes it passes. SetValue stores first and
 * calls the listeners afterwards, so they find the new value already in the node.
 */
#include "framework/binding/data_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

DataNode::DataNode(std::string nodeId_, DataNode* parent_) : nodeId(std::move(nodeId_)), parent(parent_) {}

DataNode* DataNode::FindChild(std::string_view id) const {
  for (const auto& child : children) {
    if (child->nodeId == id) return child.get();
  }
  return nullptr;
}

DataNode& DataNode::GetOrCreateChild(std::string_view id) {
  if (DataNode* existing = FindChild(id)) return *existing;
  children.push_back(std::make_unique<DataNode>(std::string(id), this));
  return *children.back();
}

DataNode& DataNode::FindDataNode(std::string_view path) {
  DataNode* node = this;
  std::string_view rest = path;
  // The body runs at least once, so an empty path still yields a child. For "a.b" the first pass
  // takes "a" and leaves "b"; the second finds no dot, leaves nothing and ends the walk.
  do {
    const std::size_t dot = rest.find(pathSeparator);
    const std::string_view id = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    node = &node->GetOrCreateChild(id);
  } while (!rest.empty());
  return *node;
}

void DataNode::SetValue(DataValue newValue) {
  if (newValue.IsNull() || newValue == value) return;
  value = std::move(newValue);
  // A copy, because listeners may add or remove listeners of this node while they run. The value
  // is passed as a copy too: a listener may publish here again.
  const std::vector<Listener> listeners = onValueChanged;
  const DataValue announced = value;
  for (const Listener& listener : listeners) listener(announced);
}

void DataNode::AddValueChangedListener(Listener listener) {
  if (listener) onValueChanged.push_back(std::move(listener));
}

bool DataNode::RemoveValueChangedListener(const Listener& listener) {
  const auto found = std::find(onValueChanged.rbegin(), onValueChanged.rend(), listener);
  if (found == onValueChanged.rend()) return false;
  // base() of a reverse iterator points one past its element, hence the step by one before
  // converting.
  onValueChanged.erase(std::next(found).base());
  return true;
}

void DataNode::ThrowCastError(const std::string& typeName) const {
  throw InvalidCastError(
      fmt::format("Can't cast value '{}' of node '{}' to type '{}'", value.ToDisplayText(), nodeId, typeName));
}

void DataNode::Clear() {
  children.clear();
  value = DataValue();
  onValueChanged.clear();
}

/*
 * Stores and reads values by turning each path into a node of one tree and leaving storage and
 * notification to that node. Whole objects are broken into fields and lists into numbered entries,
 * each published through SetValue like a single value.
 */
#include "framework/binding/context.h"

#include <utility>

#include "platform/core/log.h"

// The root's id is built from contextId, so contextId must stay declared before root.
Context::Context(std::string id) : contextId(std::move(id)), root("context." + contextId) {}

void Context::SetValue(std::string_view path, DataValue value, std::string_view worldName) {
  if (worldName.empty()) {
    GetDataNode(path).SetValue(std::move(value));
    return;
  }
  std::string qualified(path);
  qualified += DataNode::pathSeparator;
  qualified += worldName;
  GetDataNode(qualified).SetValue(std::move(value));
}

DataValue Context::GetValue(std::string_view path) { return GetDataNode(path).GetValue(); }

DataValue Context::RegisterListener(std::string_view path, DataNode::Listener onValueChanged) {
  DataNode& node = GetDataNode(path);
  node.AddValueChangedListener(std::move(onValueChanged));
  return node.GetValue();
}

void Context::DeregisterListener(std::string_view path, const DataNode::Listener& onValueChange) {
  GetDataNode(path).RemoveValueChangedListener(onValueChange);
}

void Context::LoadObjectIntoContext(std::string_view path, const std::vector<ContextField>& fields) {
  for (const ContextField& field : fields) {
    const std::string fieldPath = std::string(path) + DataNode::pathSeparator + field.name;
    if (field.isEnumerable) {
      // A field "slots" with elements 4 and 7 under "player" gives player.slots.0 = 4 and
      // player.slots.1 = 7; an empty list publishes nothing.
      StoreEnumerableInContext(fieldPath, field.elements, field.name);
    } else if (!field.value.IsNull()) {
      SetValue(fieldPath, field.value);
    }
  }
}

void Context::StoreEnumerableInContext(std::string_view path, const std::vector<DataValue>& data,
                                       std::string_view fieldName) {
  platform::LogDebug("şşşşş " + std::string(fieldName));
  // Writes only the indexes present in data, so entries of an earlier, longer list keep their
  // values.
  for (std::size_t j = 0; j < data.size(); ++j) {
    SetValue(std::string(path) + DataNode::pathSeparator + std::to_string(j), data[j]);
  }
}

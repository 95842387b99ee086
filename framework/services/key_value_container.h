#pragma once
// A named set of key/value entries: one context of the application context.

#include <cstddef>
#include <map>
#include <utility>

template <typename K, typename V>
struct DataObject {
  K Key;
  V Value;
};

template <typename K, typename V>
class KeyValueContainer {
 public:
  explicit KeyValueContainer(K i_containerKey = K{}) : containerKey(std::move(i_containerKey)) {}

  const K& ContainerKey() const { return containerKey; }

  // Adds a new key; an existing key's value is replaced only when i_updateIfExists is true.
  void Put(const K& i_key, V i_value, bool i_updateIfExists) {
    auto found = dataMap.find(i_key);
    if (found == dataMap.end()) {
      dataMap.emplace(i_key, DataObject<K, V>{i_key, std::move(i_value)});
    } else if (i_updateIfExists) {
      found->second.Value = std::move(i_value);
    }
  }

  // The stored value, or V's default when the key is absent.
  V Get(const K& i_key) const {
    auto found = dataMap.find(i_key);
    return found == dataMap.end() ? V{} : found->second.Value;
  }

  bool Contains(const K& i_key) const { return dataMap.contains(i_key); }
  void Remove(const K& i_key) { dataMap.erase(i_key); }
  void Clear() { dataMap.clear(); }
  std::size_t Count() const { return dataMap.size(); }

 private:
  K containerKey;
  std::map<K, DataObject<K, V>> dataMap;
};

#pragma once
// AbstractFactory<K, V>: a keyed store of values that becomes usable with Init. Before Init it
// holds nothing: Add is ignored, Get gives V's empty value and Contains false.
//
// A key keeps the first value stored under it, in singleton mode and otherwise alike; Remove the
// key to store another. V is usually a shared pointer, so "empty" reads as null.

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "framework/common/i_factory.h"
#include "framework/common/i_factory_initalizer.h"
#include "framework/services/key_value_container.h"

template <typename K, typename V>
class AbstractFactory : public IFactory {
 public:
  bool Init(bool i_storeAsSingleton) override {
    factoryDataMap.emplace();
    initialized = true;
    storeAsSingleton = i_storeAsSingleton;
    return true;
  }
  bool IsInitialized() const override { return initialized; }
  bool Destroy() override { return true; }

  void Add(const K& key, V value) {
    if (!factoryDataMap) return;
    factoryDataMap->Put(key, std::move(value), false);
  }
  V Get(const K& key) const { return factoryDataMap ? factoryDataMap->Get(key) : V{}; }
  bool Contains(const K& key) const {
    if constexpr (requires { key == nullptr; }) {
      if (key == nullptr) return false;
    }
    return factoryDataMap && factoryDataMap->Contains(key);
  }
  void Remove(const K& key) {
    if (factoryDataMap) factoryDataMap->Remove(key);
  }
  std::size_t Count() const { return factoryDataMap ? factoryDataMap->Count() : 0; }

  bool StoresAsSingleton() const { return storeAsSingleton; }
  bool IsInstanceFactory() const { return instanceFactory; }

 protected:
  AbstractFactory() = default;
  explicit AbstractFactory(std::shared_ptr<IFactoryInitalizer<V>> i_initializer)
      : initializer(std::move(i_initializer)) {}

  std::optional<KeyValueContainer<K, V>> factoryDataMap;
  bool initialized = false;
  bool storeAsSingleton = false;
  bool instanceFactory = false;
  std::shared_ptr<IFactoryInitalizer<V>> initializer;
};

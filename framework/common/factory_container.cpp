/*
 * Keeps one map of shared factories by key for the whole program, which every method reaches
 * through factoryMap. Taking a factory out and destroying it are separate: only the two-argument
 * Remove can call Destroy.
 */
#include "framework/common/factory_container.h"

#include <vector>

std::map<std::string, std::shared_ptr<IFactory>, std::less<>>& FactoryContainer::factoryMap() {
  // Built on the first call, so static initialisers elsewhere can register without depending on
  // initialisation order.
  static std::map<std::string, std::shared_ptr<IFactory>, std::less<>> map;
  return map;
}

bool FactoryContainer::Register(const std::string& i_factoryKey, std::shared_ptr<IFactory> i_factoryToRegister,
                                bool i_override) {
  if (i_factoryKey.empty() || !i_factoryToRegister) return false;
  auto& map = factoryMap();
  // A taken key keeps its factory unless overriding is asked for; a replaced factory is released
  // without Destroy.
  if (map.contains(i_factoryKey) && !i_override) return false;
  map[i_factoryKey] = std::move(i_factoryToRegister);
  return true;
}

std::shared_ptr<IFactory> FactoryContainer::Get(const std::string& i_factoryKey) {
  auto& map = factoryMap();
  auto found = map.find(i_factoryKey);
  return found == map.end() ? nullptr : found->second;
}

std::shared_ptr<IFactory> FactoryContainer::Remove(const std::string& i_factoryKey) {
  auto& map = factoryMap();
  auto found = map.find(i_factoryKey);
  if (found == map.end()) return nullptr;
  // Moved out before the erase invalidates the iterator; the caller receives the map's share of
  // ownership.
  std::shared_ptr<IFactory> factory = std::move(found->second);
  map.erase(found);
  return factory;
}

bool FactoryContainer::Remove(const std::string& i_factoryKey, bool i_destroyFactory) {
  if (i_destroyFactory) {
    if (std::shared_ptr<IFactory> factory = Get(i_factoryKey)) factory->Destroy();
  }
  factoryMap().erase(i_factoryKey);
  return false;
}

void FactoryContainer::Clear() {
  // Keys are copied first because removing an entry while looping over the map would invalidate
  // the loop's iterator.
  std::vector<std::string> keys;
  for (const auto& entry : factoryMap()) keys.push_back(entry.first);
  for (const std::string& key : keys) Remove(key);
}

std::size_t FactoryContainer::Size() { return factoryMap().size(); }

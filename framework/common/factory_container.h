#pragma once
// FactoryContainer: the process-wide registry of factories by text key. Main thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/common/i_factory.h"

class FactoryContainer {
 public:
  static bool Register(const std::string& i_factoryKey, std::shared_ptr<IFactory> i_factoryToRegister) {
    return Register(i_factoryKey, std::move(i_factoryToRegister), true);
  }
  // False for an empty key or a missing factory, and for a taken key unless i_override.
  static bool Register(const std::string& i_factoryKey, std::shared_ptr<IFactory> i_factoryToRegister,
                       bool i_override);
  // The factory, or null.
  static std::shared_ptr<IFactory> Get(const std::string& i_factoryKey);
  // Takes the factory out without destroying it; null when the key is absent.
  static std::shared_ptr<IFactory> Remove(const std::string& i_factoryKey);
  // Removes the key, destroying the factory first when asked. Always returns false: callers
  // learn nothing from it, and the factory is gone either way.
  static bool Remove(const std::string& i_factoryKey, bool i_destroyFactory);
  static void Clear();
  static std::size_t Size();

 private:
  static std::map<std::string, std::shared_ptr<IFactory>, std::less<>>& factoryMap();
};

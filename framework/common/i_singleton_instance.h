#pragma once
// ISingletonInstance: an object stored once in a SingletonFactory, under the key it names itself.

#include <string>

class ISingletonInstance {
 public:
  virtual ~ISingletonInstance() = default;

  virtual std::string GetSingletonKey() const = 0;
};

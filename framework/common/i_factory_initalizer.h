#pragma once
// IFactoryInitalizer<V>: supplies the values a factory starts with.

#include <vector>

template <typename V>
class IFactoryInitalizer {
 public:
  virtual ~IFactoryInitalizer() = default;

  virtual std::vector<V> GetAllData() = 0;
  virtual void Init() = 0;
};

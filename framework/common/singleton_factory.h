#pragma once
// SingletonFactory: one object per singleton key, filled from its initializer by Init.

#include <memory>
#include <string>

#include "framework/common/abstract_factory.h"
#include "framework/common/i_singleton_instance.h"

class SingletonFactory : public AbstractFactory<std::string, std::shared_ptr<ISingletonInstance>> {
 public:
  using Initializer = IFactoryInitalizer<std::shared_ptr<ISingletonInstance>>;

  explicit SingletonFactory(std::shared_ptr<Initializer> i_initializer)
      : AbstractFactory(std::move(i_initializer)) {
    instanceFactory = true;
  }

  // The base Init, then every object of the initializer under its own key (the first object of a
  // key wins; null objects are skipped).
  bool Init(bool i_storeAsSingleton) override {
    AbstractFactory::Init(i_storeAsSingleton);
    if (initializer) {
      for (std::shared_ptr<ISingletonInstance>& object : initializer->GetAllData()) {
        if (object) Add(object->GetSingletonKey(), object);
      }
    }
    return true;
  }
};

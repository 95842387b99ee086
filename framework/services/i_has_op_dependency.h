#pragma once
// A service that needs another registered service. The registry does not resolve dependencies:
// start-up code hands the provider over once LoadServices has returned.

#include <memory>

template <typename TProviderType>
class IHasOPDependency {
 public:
  virtual ~IHasOPDependency() = default;

  virtual void RegisterProvider(std::shared_ptr<TProviderType> provider) = 0;
};

#pragma once
// IFactory: what FactoryContainer knows of a factory — its lifecycle, not what it makes.

class IFactory {
 public:
  virtual ~IFactory() = default;

  virtual bool Destroy() = 0;
  virtual bool Init(bool i_singletonFactory) = 0;
  virtual bool IsInitialized() const = 0;
};

#pragma once
// A long-lived application service held by the ServiceLocator. The registry calls Awake and then
// Start when the service is registered, and Destroy when the registry is torn down.

class IService {
 public:
  virtual ~IService() = default;

  virtual void Awake() = 0;
  virtual void Destroy() = 0;
  virtual void Start() = 0;
};

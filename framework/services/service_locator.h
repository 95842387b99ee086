#pragma once
// The process-wide service registry. Services are registered in batches under a type key, woken
// and started in batch order, and looked up by key from anywhere afterwards.
//
// The key is the type a service is registered under, by convention its interface for the
// framework's own services (ServiceKeyOf<IPersistencyService>()) and its class for the game's: a
// service is found by exactly that key, never by another base or by its class. The registry knows
// nothing about what the services do and does not resolve dependencies between them. Main thread
// only; no locks.

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/services/enum_service_status.h"
#include "framework/services/i_service.h"
#include "framework/services/service_decorator.h"

using ServiceKey = std::type_index;

template <typename T>
ServiceKey ServiceKeyOf() {
  return ServiceKey(typeid(T));
}

// A batch in the order its services are woken and started.
using ServiceBatch = std::vector<std::pair<ServiceKey, std::shared_ptr<IService>>>;

// The optional step run after a batch; its result becomes LoadServices' result.
using ConfigurationFunction = std::function<bool()>;

class ServiceLocator {
 public:
  // The one registry the application uses, created empty on first use.
  static ServiceLocator& Instance();

  // A separate, empty registry (tools and tests); the application only uses Instance().
  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;

  // Boots every entry in order, skipping refused ones without a message. An error raised by a
  // service's Awake or Start propagates: that service and the rest of the batch are not
  // registered, the earlier ones stay, and neither isBooted nor the callback is touched.
  bool LoadServices(const ServiceBatch& i_services, const ConfigurationFunction& i_loadPostCallback = {});

  // Wakes and starts one service and only then registers it, so a service is not found while its
  // own Awake and Start run. False for a null service or a key already registered (first wins).
  bool BootService(ServiceKey i_serviceKey, std::shared_ptr<IService> i_service);

  // The registered object itself. Throws std::out_of_range for a key that is not registered.
  std::shared_ptr<IService> GetService(ServiceKey i_serviceType) const;
  // Throws std::out_of_range as above, or std::bad_cast when the registered object is not a T.
  template <typename T>
  std::shared_ptr<T> GetService() const;

  bool HasService(ServiceKey i_serviceType) const { return serviceDict.contains(i_serviceType); }
  template <typename T>
  bool HasService() const {
    return HasService(ServiceKeyOf<T>());
  }

  // False for an unknown key; true for a registered service whose status is not tracked.
  bool IsServiceStarted(ServiceKey i_serviceType) const;
  // NOT_STARTED for an unknown key and for a service not derived from AbstractService.
  EnumServiceStatus GetServiceStatus(ServiceKey i_serviceType) const;

  // Destroys every service in registration order. The entries stay registered (still found, and
  // their keys still refused), so a destroyed registry never boots again. An error raised by a
  // service's Destroy propagates; the later services are not destroyed and isBooted is unchanged.
  void Destroy();

  // Forgets every service without destroying it (no Destroy runs, so nothing is written on the way
  // out): the registry is empty and boots again, as at the start of the process. For a restart of
  // the application once its scene is gone; whoever still holds a service keeps it alive.
  void Clear();

  // True once the first batch has been loaded; false again after Destroy.
  bool isBooted() const { return booted; }

 private:
  void awakeService(ServiceKey i_serviceKey, IService& i_service);
  void startService(ServiceKey i_serviceKey, IService& i_service);

  std::unordered_map<ServiceKey, ServiceDecorator> serviceDict;
  std::vector<ServiceKey> registrationOrder;
  bool firstRun = true;
  bool booted = false;
};

template <typename T>
std::shared_ptr<T> ServiceLocator::GetService() const {
  std::shared_ptr<T> service = std::dynamic_pointer_cast<T>(GetService(ServiceKeyOf<T>()));
  if (!service) throw std::bad_cast();
  return service;
}
